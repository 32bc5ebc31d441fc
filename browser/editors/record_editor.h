// The rules the organization, contact-person and private-person editors
// share: input lengths from the field widths, change tracking with the Save
// and Close/Cancel buttons, the save protocol (mandatory field, characters
// the table cannot hold, new identifier and parent link, fields, lock and
// store with the retry question), the save question on closing, and Esc in
// the remarks.
//
// The dialog works on the current record of its table (a change) or appends
// a record (an addition); the caller holds the record lock of a change while
// the dialog is open.

#ifndef VELORIN_BROWSER_EDITORS_RECORD_EDITOR_H_
#define VELORIN_BROWSER_EDITORS_RECORD_EDITOR_H_

#include <QDialog>
#include <QRect>
#include <string>
#include <vector>

#include "browser/browser_hooks.h"
#include "browser/common/window_context.h"
#include "browser/editors/remarks_text.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TTzDbf;

namespace browser {

class TRecordEditor : public QDialog {
  Q_OBJECT

 public:
  QPushButton* RzButton1;  // Save
  QPushButton* RzButton2;  // Close, after a change Cancel
  QPlainTextEdit* RzMemo1 = nullptr;

  EditorMode Mode() const { return mode_; }
  bool EditorChanged() const { return editorChanged_; }
  // Set by a successful save (the name the caller shows), else empty.
  const std::string& ResultText() const { return resultText_; }

 public slots:
  // Save: true when the record was stored (or the user gave up after a
  // refused lock) and the dialog ended with OK.
  bool RzButton1Click();
  // Close/Cancel, also Esc: asks whether to save when something changed.
  void RzButton2Click();
  void FormHasChanged();
  // Esc and the window's close button: as Close/Cancel.
  void reject() override;

 protected:
  TRecordEditor(const WindowContext& context, TTzDbf& table, EditorMode mode,
                QSize clientSize, QWidget* parent);

  // An edit for `field` at `geometry` on `parent`, taking at most the
  // field's width, whose changes count.
  QLineEdit* FieldEdit(QWidget* parent, const char* field, const QRect& geometry);
  // Binds an edit made elsewhere (the address rows) to `field`.
  void Bind(QLineEdit* edit, const char* field);
  // The remarks memo for `field`; Esc in it runs Close/Cancel.
  QPlainTextEdit* RemarksBox(QWidget* parent, const char* field,
                             const QRect& geometry);
  // A change of `edit` counts (for edits that are not bound to a field).
  void Track(QLineEdit* edit);
  // Buttons at the window's lower right.
  void CreateButtons();

  // Edit mode: every bound edit from its field (trailing blanks removed,
  // and leading ones with `trimLeading`), the memo from its field.
  void FillFromRecord(bool trimLeading);
  // Shared last opening step: Save disabled, "Close", nothing changed.
  void FinishOpening();

  // --- The steps that differ per editor -------------------------------------
  // Shows the mandatory-field message and focuses the field; false stops
  // the save.
  virtual bool CheckMandatory() = 0;
  // Add mode, after ClearRecord: identifier and parent link.
  virtual void PrepareNewRecord() = 0;
  // Fields beyond the bound edits and the memo (country, greeting, list
  // columns).
  virtual void PutOtherFields() {}
  // Texts beyond the bound edits and the memo that will be stored.
  virtual std::vector<QString> OtherTexts() const { return {}; }
  virtual std::string MakeResultText() const { return {}; }

  // Shows an information message of the text table.
  void Message(int number);
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  const WindowContext& context_;
  TTzDbf& table_;
  // The trimmed field text of the current record.
  std::string FieldText(const char* field) const;

 private:
  struct Binding {
    std::string field;
    QLineEdit* edit;
  };
  bool TrySave();

  EditorMode mode_;
  std::vector<Binding> bindings_;
  std::string memoField_;
  RemarksMemo memo_;
  bool editorChanged_ = false;
  bool controlsOff_ = false;
  std::string resultText_;
};

}  // namespace browser

#endif  // VELORIN_BROWSER_EDITORS_RECORD_EDITOR_H_
