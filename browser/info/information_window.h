// TfrmInformation: a read-only summary of the current organization, contact
// person or private person (a bold heading per group with the values under
// it) and the record's remarks below.

#ifndef VELORIN_BROWSER_INFO_INFORMATION_WINDOW_H_
#define VELORIN_BROWSER_INFO_INFORMATION_WINDOW_H_

#include <QDialog>

#include "browser/browser_hooks.h"
#include "browser/common/window_context.h"
#include "output/record_information.h"

class QPushButton;
class QTextEdit;

namespace browser {

class TfrmInformation : public QDialog {
  Q_OBJECT

 public:
  TfrmInformation(const WindowContext& context, QWidget* parent = nullptr);

  // Writes the groups into the summary and the remarks below it.
  void Fill(const output::RecordInformation& information);

  QTextEdit* RzRichEdit1;  // the summary
  QTextEdit* RzRichEdit2;  // the remarks
  QPushButton* RzButton1;  // Close

 private:
  const WindowContext& context_;
};

// The information of the current record of `kind`, in `writingStyle`
// (0 formal, 1 informal: the main window's choice).
output::RecordInformation ReadInformation(const WindowContext& context,
                                          InfoKind kind, int writingStyle);

// Creates the window over the current record of `kind`, shows it modally
// and frees it.
void ShowInformation(const WindowContext& context, InfoKind kind, int writingStyle);

}  // namespace browser

#endif  // VELORIN_BROWSER_INFO_INFORMATION_WINDOW_H_
