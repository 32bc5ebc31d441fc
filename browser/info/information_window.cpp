/*
 * Builds a fixed-size dialog with a read-only summary box, a smaller read-only remarks box and a
 * close button. Fill writes each group's heading in bold with a colon, its values on the lines
 * below, and blank lines between groups. ReadInformation wraps the data module's three
 * current-record tables and picks the information builder by kind and writing style.
 * ShowInformation constructs the window, fills it and only then runs it through the context.
 */
#include "browser/info/information_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "browser/editors/remarks_text.h"
#include "data/table_record.h"

namespace browser {

namespace {

constexpr QSize kWindowSize(420, 440);
// Text number of the close button's caption, looked up through context_.Text.
constexpr int kClose = 1019;

QTextEdit* ReadOnlyBox(QWidget* parent, const char* name) {
  auto* box = new QTextEdit(parent);
  box->setObjectName(name);
  box->setReadOnly(true);
  box->setFont(QFont("MS Sans Serif", 10));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  return box;
}

}  // namespace

TfrmInformation::TfrmInformation(const WindowContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
  setObjectName("TfrmInformation");
  setWindowTitle("Info");  // the one caption that is the same everywhere
  setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
  setFont(QFont("Tahoma"));

  RzRichEdit1 = ReadOnlyBox(this, "RzRichEdit1");
  RzRichEdit2 = ReadOnlyBox(this, "RzRichEdit2");
  RzButton1 = new QPushButton(context_.Text(kClose), this);
  RzButton1->setObjectName("RzButton1");
  RzButton1->setDefault(true);
  // Close rejects the dialog, the same result as Escape.
  connect(RzButton1, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(RzButton1);
  auto* layout = new QVBoxLayout(this);
  // Stretch factors 3 and 1: of the spare height the summary gets three quarters and the remarks
  // one quarter.
  layout->addWidget(RzRichEdit1, 3);
  layout->addWidget(RzRichEdit2, 1);
  layout->addLayout(buttons);
  // Fixed after the layout is built, so the user cannot resize the window.
  setFixedSize(kWindowSize);
}

void TfrmInformation::Fill(const output::RecordInformation& information) {
  RzRichEdit1->clear();
  QTextCursor cursor(RzRichEdit1->document());
  QTextCharFormat bold;
  bold.setFontWeight(QFont::Bold);
  QTextCharFormat normal;
  normal.setFontWeight(QFont::Normal);
  for (std::size_t i = 0; i < information.groups.size(); ++i) {
    const output::InformationGroup& group = information.groups[i];
    cursor.insertText(context_.Text(group.heading) + ":", bold);
    for (const std::string& value : group.values) {
      cursor.insertText("\n" + QString::fromStdString(value), normal);
    }
    // A blank line goes only between groups: with three groups, after the first and second but not
    // after the third.
    if (i + 1 < information.groups.size()) cursor.insertText("\n\n", normal);
  }
  // Back to the top, so a long summary opens at its first heading.
  RzRichEdit1->moveCursor(QTextCursor::Start);
  RzRichEdit2->clear();
  RzRichEdit2->setPlainText(RemarksForDisplay(information.remarks));
}

output::RecordInformation ReadInformation(const WindowContext& context,
                                          InfoKind kind, int writingStyle) {
  data::TfrmDM& dm = context.Data();
  const data::TableRecord organization(dm.TzDbf2);
  const data::TableRecord contact(dm.TzDbf3);
  const data::TableRecord person(dm.TzDbf4);
  // These point at the locals above and are valid only within this call.
  const output::CurrentRecords records{&organization, &contact, &person};
  const SettingsFiles files = context.Files();
  const output::ComposerContext composer{context.addin.Settings(), files,
                                         context.Language()};
  // Any value other than 1, such as 0 or 2, gives the formal style.
  const auto style = writingStyle == 1 ? output::WritingStyle::Informal
                                       : output::WritingStyle::Formal;
  switch (kind) {
    case InfoKind::Organization:
      // Needs only the organization record, without style or composer.
      return output::OrganizationInformation(organization);
    case InfoKind::Contact:
      return output::ContactInformation(records, style, composer);
    case InfoKind::PrivatePerson:
      return output::PrivatePersonInformation(records, style, composer);
  }
  // Reached only for a kind outside the three cases, and gives empty information.
  return {};
}

void ShowInformation(const WindowContext& context, InfoKind kind, int writingStyle) {
  TfrmInformation window(context);
  window.Fill(ReadInformation(context, kind, writingStyle));
  context.Run(window);
}

}  // namespace browser
