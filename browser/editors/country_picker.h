// TfrmSelectCountry: the countries of the country layout file, sorted by
// code, from which the organization and private-person editors pick one.
// Countries are added and changed only in the configuration program; "More.."
// says where it is.

#ifndef VELORIN_BROWSER_EDITORS_COUNTRY_PICKER_H_
#define VELORIN_BROWSER_EDITORS_COUNTRY_PICKER_H_

#include <QDialog>
#include <string>

#include "browser/common/window_context.h"

class QPushButton;
class QTableWidget;

namespace browser {

class TfrmSelectCountry : public QDialog {
  Q_OBJECT

 public:
  // `currentCode` (any case) is selected when listed.
  TfrmSelectCountry(const WindowContext& context, const std::string& currentCode,
                    QWidget* parent = nullptr);

  QTableWidget* RzStringGrid1;
  QPushButton* RzButton1;  // More..
  QPushButton* RzButton2;  // Select
  QPushButton* RzButton3;  // Close

  // The code of the selected row, trimmed.
  std::string SelectedCode() const;

 public slots:
  void RzButton1Click();
  void RzStringGrid1DblClick();

 private:
  void FormCreate(const std::string& currentCode);

  const WindowContext& context_;
};

// Shows the picker; the chosen code on OK, else an empty text.
std::string ExecuteCountryPicker(const WindowContext& context,
                                 const std::string& currentCode);

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_COUNTRY_PICKER_H_
