/*
 * A modal editor for one record of the book table TzDbf1: a description of at most 20 characters,
 * Save and Close. Save checks the description, switches the table's controls off, fills a_id for a
 * new book and a_name, and stores through StoreRecord, repeating while the store asks to try
 * again. Any end other than Accepted switches the controls back on; an accepted end leaves them
 * off.
 */
#include "browser/editors/addressbook_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "browser/editors/country_lookup.h"
#include "browser/editors/record_store.h"
#include "engine/component/tz_dbf.h"

namespace browser {

namespace {
constexpr QSize kClientSize(515, 125);
constexpr int kDescriptionLength = 20;
constexpr int kDescriptionMandatory = 2011;
}  // namespace

TfrmAddressbook::TfrmAddressbook(const WindowContext& context, EditorMode mode,
                                 QWidget* parent)
    : QDialog(parent), context_(context), mode_(mode) {
  setObjectName("TfrmAddressbook");
  setWindowTitle(kProductCaption);
  setFixedSize(kClientSize);
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

  RzLabel1 = new QLabel(context_.Text(1067), this);
  RzLabel1->setGeometry(16, 32, 120, 22);
  RzEdit1 = new QLineEdit(this);
  RzEdit1->setObjectName("RzEdit1");
  RzEdit1->setGeometry(149, 32, 200, 22);
  RzEdit1->setMaxLength(kDescriptionLength);
  RzLabel1->setBuddy(RzEdit1);
  RzButton1 = new QPushButton(context_.Text(1052), this);
  RzButton1->setObjectName("RzButton1");
  RzButton1->setGeometry(329, 88, 86, 26);
  RzButton1->setDefault(true);
  RzButton2 = new QPushButton(context_.Text(1019), this);
  RzButton2->setObjectName("RzButton2");
  RzButton2->setGeometry(421, 88, 86, 26);
  RzButton2->setAutoDefault(false);
  connect(RzButton1, &QPushButton::clicked, this, &TfrmAddressbook::RzButton1Click);
  connect(RzButton2, &QPushButton::clicked, this, &QDialog::reject);

  // In Edit mode the field starts with the current book's a_name, passed through Trimmed.
  if (mode_ == EditorMode::Edit) {
    RzEdit1->setText(
        QString::fromStdString(Trimmed(context_.Data().TzDbf1.GetFieldStr("a_name"))));
  }
  RzEdit1->setFocus();
}

// On an exception a pending edit or insert is cancelled before the error is shown, so the table is
// not left mid-change; the window stays open whenever nothing was saved.
void TfrmAddressbook::RzButton1Click() {
  TTzDbf& books = context_.Data().TzDbf1;
  bool saved = false;
  try {
    saved = TrySave();
  } catch (const std::exception& error) {
    try {
      if (books.State() == dsEdit || books.State() == dsInsert) books.Cancel();
    } catch (...) {
      // The original error is the one to show.
    }
    context_.ReportError(error);
  }
  if (saved) accept();
}

void TfrmAddressbook::done(int result) {
  // A save that failed half-way leaves no frozen list behind a Close.
  if (result != Accepted && controlsOff_) {
    // Cleared first so that a second non-accepted end does not switch the controls on twice.
    controlsOff_ = false;
    try {
      context_.Data().TzDbf1.EnableControls();
    } catch (const std::exception& error) {
      context_.ReportError(error);
    }
  }
  QDialog::done(result);
}

bool TfrmAddressbook::TrySave() {
  TTzDbf& books = context_.Data().TzDbf1;
  // Each pass reads the field anew; e.g. "   " trims to empty, shows the message and returns
  // false. Only StoreResult::TryAgain repeats, and any other result counts as saved.
  for (;;) {
    const QString description = RzEdit1->text();
    if (description.trimmed().isEmpty()) {
      context_.Dialogs().Information(
          kProductCaption, context_.Text(kDescriptionMandatory).toStdString());
      RzEdit1->setFocus();
      return false;
    }
    const std::string unstorable = UnstorableCharacters(books, {description});
    if (!unstorable.empty()) {
      ShowUnstorable(context_, unstorable);
      RzEdit1->setFocus();
      return false;
    }
    // Switched off once across all retries, so one EnableControls balances it.
    if (!controlsOff_) {
      books.DisableControls();  // the caller switches them on again
      controlsOff_ = true;
    }
    // A new book gets a cleared record and a new id before its name is put.
    if (mode_ == EditorMode::Add) {
      books.ClearRecord();
      books.PutFieldStr("a_id", NewRecordId(context_));
    }
    books.PutFieldStr("a_name", description.toStdString());
    if (StoreRecord(context_, books, mode_) != StoreResult::TryAgain) return true;
  }
}

// The a_id is read after the dialog closed, from the record the save left current.
std::string ExecuteAddressbookEditor(const WindowContext& context, EditorMode mode) {
  TfrmAddressbook editor(context, mode);
  if (context.Run(editor) != QDialog::Accepted) return {};
  return context.Data().TzDbf1.GetFieldStr("a_id");
}

}  // namespace browser
