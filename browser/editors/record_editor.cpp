/*
 * The common dialog of the record editors. A subclass builds its edits through FieldEdit, Bind and
 * RemarksBox, which record each field binding and connect its changes to FormHasChanged. It must
 * call CreateButtons before any text is set, because FormHasChanged and FinishOpening use both
 * buttons. FinishOpening must come after FillFromRecord, whose setText calls mark the form
 * changed. Save runs TrySave, which checks the input, writes every binding and the memo into the
 * table's buffer and calls StoreRecord until that stops asking to retry; done switches the table's
 * controls back on for every ending but OK.
 */
#include "browser/editors/record_editor.h"

#include <QFont>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "browser/editors/country_lookup.h"
#include "browser/editors/record_store.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {
// Numbers of texts in the context's text table, not button identifiers.
constexpr int kSave = 1052;
constexpr int kCancel = 1053;
constexpr int kClose = 1019;
constexpr int kSaveChanges = 2000;
constexpr int kButtonWidth = 86;
constexpr int kButtonHeight = 26;
}  // namespace

TRecordEditor::TRecordEditor(const WindowContext& context, TTzDbf& table,
                             EditorMode mode, QSize clientSize, QWidget* parent)
    : QDialog(parent), context_(context), table_(table), mode_(mode) {
  setWindowTitle(kProductCaption);
  setFixedSize(clientSize);
  // The fixed positions of the fields leave the labels about 140 pixels:
  // enough for the longest ("Nummer/Toevoeging/Straat") at 8 points.
  QFont small = font();
  small.setPointSize(8);
  setFont(small);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

void TRecordEditor::CreateButtons() {
  RzButton1 = new QPushButton(context_.Text(kSave), this);
  RzButton1->setObjectName("RzButton1");
  RzButton2 = new QPushButton(context_.Text(kClose), this);
  RzButton2->setObjectName("RzButton2");
  const int top = height() - kButtonHeight - 6;
  // Both buttons are 86 wide: in a window 500 wide Close starts at 500 - 86 - 8 = 406 and Save at
  // 500 - 172 - 14 = 314, ending at 400, so a 6-pixel gap separates them.
  RzButton1->setGeometry(width() - 2 * kButtonWidth - 14, top, kButtonWidth,
                         kButtonHeight);
  RzButton2->setGeometry(width() - kButtonWidth - 8, top, kButtonWidth,
                         kButtonHeight);
  // Enter in any field triggers Save; Close does not take over the default role when it gets
  // focus.
  RzButton1->setDefault(true);
  RzButton1->setAutoDefault(true);
  RzButton2->setAutoDefault(false);
  connect(RzButton1, &QPushButton::clicked, this, &TRecordEditor::RzButton1Click);
  connect(RzButton2, &QPushButton::clicked, this, &TRecordEditor::RzButton2Click);
}

QLineEdit* TRecordEditor::FieldEdit(QWidget* parent, const char* field,
                                    const QRect& geometry) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(field);
  edit->setGeometry(geometry);
  Bind(edit, field);
  return edit;
}

void TRecordEditor::Bind(QLineEdit* edit, const char* field) {
  // The table's width of the field, in characters of its code page.
  edit->setMaxLength(table_.FieldLen(table_.FieldByName(field).FieldNo()));
  // The binding list drives FillFromRecord, the character check and the writes in TrySave, in the
  // order the edits were bound.
  bindings_.push_back({field, edit});
  Track(edit);
}

void TRecordEditor::Track(QLineEdit* edit) {
  connect(edit, &QLineEdit::textChanged, this, &TRecordEditor::FormHasChanged);
}

QPlainTextEdit* TRecordEditor::RemarksBox(QWidget* parent, const char* field,
                                          const QRect& geometry) {
  RzMemo1 = new QPlainTextEdit(parent);
  RzMemo1->setObjectName("RzMemo1");
  RzMemo1->setGeometry(geometry);
  RzMemo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RzMemo1->setTabChangesFocus(true);
  // The filter lets Esc in the memo reach RzButton2Click before the memo itself sees the key.
  RzMemo1->installEventFilter(this);
  // One memo per editor: a second call would replace both RzMemo1 and memoField_.
  memoField_ = field;
  connect(RzMemo1, &QPlainTextEdit::textChanged, this,
          &TRecordEditor::FormHasChanged);
  return RzMemo1;
}

std::string TRecordEditor::FieldText(const char* field) const {
  // Removes trailing blanks only; leading blanks stay.
  return TrimmedRight(table_.GetFieldStr(field));
}

void TRecordEditor::FillFromRecord(bool trimLeading) {
  for (const Binding& binding : bindings_) {
    const std::string text = table_.GetFieldStr(binding.field);
    // setText fires textChanged, so filling alone marks the form changed; FinishOpening has to
    // reset it afterwards.
    binding.edit->setText(
        QString::fromStdString(trimLeading ? Trimmed(text) : TrimmedRight(text)));
  }
  if (RzMemo1 != nullptr) {
    // Load keeps the stored text, so ToStore can hand it back unchanged when the user leaves the
    // memo alone.
    memo_.Load(table_.GetFieldStr(memoField_));
    RzMemo1->setPlainText(memo_.Shown());
  }
}

void TRecordEditor::FinishOpening() {
  RzButton1->setEnabled(false);
  RzButton2->setText(context_.Text(kClose));
  editorChanged_ = false;
}

void TRecordEditor::FormHasChanged() {
  editorChanged_ = true;
  RzButton1->setEnabled(true);
  RzButton2->setText(context_.Text(kCancel));
}

void TRecordEditor::Message(int number) {
  context_.Dialogs().Information(kProductCaption, context_.Text(number).toStdString());
}

bool TRecordEditor::RzButton1Click() {
  bool saved = false;
  try {
    // TrySave returns true on Stored and on GaveUp, so giving up after a refused lock still ends
    // the dialog with OK.
    saved = TrySave();
  } catch (const std::exception& error) {
    // The dialog stays open with what the user typed.
    try {
      // Only an edit or insert state is cancelled; any other state is left as it is.
      if (table_.State() == dsEdit || table_.State() == dsInsert) table_.Cancel();
    } catch (...) {
      // The original error is the one to show.
    }
    context_.ReportError(error);
  }
  if (saved) done(Accepted);
  return saved;
}

bool TRecordEditor::TrySave() {
  for (;;) {
    if (!CheckMandatory()) return false;
    // The subclass's extra texts come first, then every bound edit, then the memo; all are checked
    // before anything is written to the table.
    std::vector<QString> texts = OtherTexts();
    for (const Binding& binding : bindings_) texts.push_back(binding.edit->text());
    if (RzMemo1 != nullptr) texts.push_back(RzMemo1->toPlainText());
    const std::string unstorable = UnstorableCharacters(table_, texts);
    if (!unstorable.empty()) {
      ShowUnstorable(context_, unstorable);
      return false;
    }
    // The caller switches them on again when the dialog has ended.
    if (!controlsOff_) {
      table_.DisableControls();
      controlsOff_ = true;
    }
    // A retry after a refused lock runs this again: the record is cleared anew and
    // PrepareNewRecord runs again.
    if (mode_ == EditorMode::Add) {
      table_.ClearRecord();
      PrepareNewRecord();
    }
    for (const Binding& binding : bindings_) {
      table_.PutFieldStr(binding.field, binding.edit->text().toStdString());
    }
    PutOtherFields();
    if (RzMemo1 != nullptr) {
      table_.PutFieldStr(memoField_, memo_.ToStore(RzMemo1->toPlainText()));
    }
    // Set before storing, so the caller gets the name even after giving up on a refused lock; done
    // clears it unless the dialog ends with OK.
    resultText_ = MakeResultText();
    if (StoreRecord(context_, table_, mode_) != StoreResult::TryAgain) return true;
  }
}

void TRecordEditor::RzButton2Click() {
  if (!editorChanged_) {
    done(Rejected);
    return;
  }
  switch (context_.Dialogs().QuestionYesNoCancel(
      kProductCaption, context_.Text(kSaveChanges).toStdString())) {
    case platform::DialogResult::Yes:
      // If this save is refused or fails, the dialog stays open.
      RzButton1Click();
      return;
    case platform::DialogResult::No:
      done(Rejected);
      return;
    case platform::DialogResult::Cancel:
      // Cancel keeps the dialog open with its changes.
      return;
  }
}

void TRecordEditor::reject() { RzButton2Click(); }

void TRecordEditor::done(int result) {
  if (result != Accepted) resultText_.clear();
  // A save that failed half-way leaves nothing frozen behind a Cancel.
  if (result != Accepted && controlsOff_) {
    controlsOff_ = false;
    try {
      // Errors are reported, not thrown, so QDialog::done below still runs and the dialog ends.
      table_.EnableControls();
    } catch (const std::exception& error) {
      context_.ReportError(error);
    }
  }
  QDialog::done(result);
}

bool TRecordEditor::eventFilter(QObject* watched, QEvent* event) {
  // Only Esc in the memo is taken; every other key and object goes to the base filter.
  if (watched == RzMemo1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    RzButton2Click();  // RzMemo1KeyDown
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace browser
