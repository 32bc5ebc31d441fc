/*
 * A modal dialog that edits the salutation titles of one country code, one title per line, in
 * three boxes for the male, female and unknown gender digits. The constructor reads each digit's
 * titles from its own SettingsFiles into the matching box. Save deletes every title of the code
 * and then writes the three boxes back, and accepts only if all of that succeeds. Close rejects
 * without writing. A write error shows a message and leaves the dialog open with the typed text.
 */
#include "configtool/salutation_titles_dialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <string>
#include <vector>

#include "configtool/tool_text.h"
#include "platform/dialog_service.h"
#include "platform/profile_file.h"
#include "settings/salutation_titles.h"

namespace {

// Index i here, in the label numbers and in the box fields is one gender, so the order male,
// female, unknown must match in all of them.
constexpr char kGenderDigits[] = {kGenderMale, kGenderFemale, kGenderUnknown};

QString JoinLines(const std::vector<std::string>& titles) {
  QStringList lines;
  for (const std::string& title : titles) {
    lines << QString::fromStdString(title);
  }
  // An empty list gives an empty box. The constructor fills each box this way, and Titles reverses
  // it on Save.
  return lines.join(QLatin1Char('\n'));
}

// The lines of a box that are not blank, unchanged, in order.
std::vector<std::string> Titles(const QPlainTextEdit* box) {
  std::vector<std::string> titles;
  // A line of only spaces is dropped, but a kept line is not trimmed. For example, "  Mr " is
  // written with its spaces, while "   " is not written at all.
  for (const QString& line : box->toPlainText().split(QLatin1Char('\n'))) {
    if (!line.trimmed().isEmpty()) titles.push_back(line.toStdString());
  }
  return titles;
}

}  // namespace

TfrmAanspreektitels::TfrmAanspreektitels(const QString& code, int language,
                                         SettingsFiles files,
                                         platform::DialogService& dialogs,
                                         QWidget* parent)
    : QDialog(parent), code_(code), files_(std::move(files)), dialogs_(dialogs) {
  using configtool::ToolText;
  setObjectName("frmAanspreektitels");
  setWindowTitle(ToolText(1088, language));
  setFixedSize(440, 236);

  lblHeading = new QLabel(ToolText(1088, language), this);
  lblHeading->setGeometry(12, 8, 416, 22);
  QFont headingFont = lblHeading->font();
  headingFont.setBold(true);
  lblHeading->setFont(headingFont);

  const int labels[] = {1020, 1021, 1022};
  QLabel** labelFields[] = {&lblMale, &lblFemale, &lblUnknown};
  QPlainTextEdit** boxFields[] = {&mmMale, &mmFemale, &mmUnknown};
  const char* boxNames[] = {"mmMale", "mmFemale", "mmUnknown"};
  for (int i = 0; i < 3; ++i) {
    const int x = 12 + i * 142;
    *labelFields[i] = new QLabel(ToolText(labels[i], language), this);
    (*labelFields[i])->setGeometry(x, 36, 132, 20);
    QPlainTextEdit* box = new QPlainTextEdit(this);
    box->setObjectName(boxNames[i]);
    box->setGeometry(x, 58, 132, 130);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setTabChangesFocus(true);
    (*labelFields[i])->setBuddy(box);
    box->setPlainText(JoinLines(
        ReadSalutationTitles(files_, code.toStdString(), kGenderDigits[i])));
    *boxFields[i] = box;
  }

  btnSave = new QPushButton(ToolText(1073, language), this);
  btnSave->setObjectName("btnSave");
  btnSave->setGeometry(248, 200, 86, 26);
  btnClose = new QPushButton(ToolText(1074, language), this);
  btnClose->setObjectName("btnClose");
  btnClose->setGeometry(342, 200, 86, 26);
  // Enter starts a new line in the boxes; it must not save the dialog.
  btnSave->setAutoDefault(false);
  btnClose->setAutoDefault(false);

  connect(btnSave, &QPushButton::clicked, this,
          &TfrmAanspreektitels::btnSaveClick);
  connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);

  // The first box gets focus so the user can type at once; Tab then moves on because
  // setTabChangesFocus is on.
  mmMale->setFocus();
}

std::array<QPlainTextEdit*, 3> TfrmAanspreektitels::Boxes() const {
  return {mmMale, mmFemale, mmUnknown};
}

void TfrmAanspreektitels::btnSaveClick() {
  const std::string code = code_.toStdString();
  try {
    // Deleting first means titles the user removed from a box do not survive, since the writes
    // below only add the lines still in the boxes.
    DeleteSalutationTitles(files_, code);
    const auto boxes = Boxes();
    for (int i = 0; i < 3; ++i) {
      WriteSalutationTitles(files_, code, kGenderDigits[i], Titles(boxes[i]));
    }
  } catch (const platform::ProfileWriteError& error) {
    // The typed titles stay in the boxes, so the user can try again.
    dialogs_.Error(configtool::kProductName, error.what());
    return;
  }
  // This is reached only when the delete and all three writes have returned without
  // ProfileWriteError.
  accept();
}
