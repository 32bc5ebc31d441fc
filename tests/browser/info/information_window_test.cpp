// The information window: headings in bold even without values, the name
// line as the address block writes it, the remarks as they are.

#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

#include "browser/info/information_window.h"
#include "tests/browser/editors/window_test_fixture.h"

namespace browser_test {
namespace {

using browser::InfoKind;
using browser::TfrmInformation;

// The summary's text, and the texts of its bold fragments.
struct Summary {
  // text is the plain text of the whole summary; bold holds each bold fragment's text in document
  // order.
  std::string text;
  std::vector<std::string> bold;
};

// Walks every block and each fragment inside it. A fragment is a run of one format, so a bold
// heading comes out as one entry, while values in normal weight are left out.
Summary Read(const QTextEdit* box) {
  Summary summary{box->toPlainText().toStdString(), {}};
  for (QTextBlock block = box->document()->begin(); block.isValid();
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().fontWeight() == QFont::Bold) {
        summary.bold.push_back(it.fragment().text().toStdString());
      }
    }
  }
  return summary;
}

class InformationTest : public WindowTest {
 protected:
  // Queues a handler with Then for the shown information window. It reads the summary and, when
  // asked, the remarks box, checks that the summary is read-only and titled "Info", then clicks
  // the first button to close the window. Everything is read inside the handler, while the window
  // still exists. style is passed through to ShowInformation unchanged.
  Summary Show(InfoKind kind, int style = 0, std::string* remarks = nullptr) {
    Summary summary;
    Then<TfrmInformation>([&](TfrmInformation& window) {
      summary = Read(window.RzRichEdit1);
      if (remarks) *remarks = window.RzRichEdit2->toPlainText().toStdString();
      EXPECT_TRUE(window.RzRichEdit1->isReadOnly());
      EXPECT_EQ(window.windowTitle(), "Info");
      window.RzButton1->click();
    });
    browser::ShowInformation(Context(), kind, style);
    return summary;
  }
};

// The record's name has trailing spaces and its remarks use CRLF breaks. The summary shows the
// name trimmed and every heading, even those without values, and the remarks box shows the text
// with LF breaks.
TEST_F(InformationTest, OrganizationShowsEveryHeadingEvenWithoutValues) {
  Dutch();
  const std::string book = AddBook("Klanten");
  data::TfrmDM& d = dm();
  Append(d.TzDbf2, {{"o_id", data::NewRecordId()}, {"o_a_id", book},
                    {"o_name_1", "Acme  "}, {"o_email", "info@acme.nl"},
                    {"o_remarks", "eerste regel\r\ntweede regel"}});
  std::string remarks;
  const Summary summary = Show(InfoKind::Organization, 0, &remarks);
  EXPECT_EQ(summary.text,
            "Organisatie:\nAcme\n\nTelefoonnummers:\n\nFaxnummers:\n\n"
            "E-mail adres:\ninfo@acme.nl\n\nWebsite:");
  EXPECT_EQ(summary.bold, (std::vector<std::string>{
                              "Organisatie:", "Telefoonnummers:", "Faxnummers:",
                              "E-mail adres:", "Website:"}));
  EXPECT_EQ(remarks, "eerste regel\ntweede regel");
}

// The contact has a first name but no last name, so no name line follows its heading. The mobile
// number shows, but the private telephone value does not appear in the summary.
TEST_F(InformationTest, ContactWithoutLastNameHasItsHeadingAlone) {
  Dutch();
  const std::string organization = AddOrganization(AddBook("Klanten"), "Acme");
  Append(dm().TzDbf3, {{"c_id", data::NewRecordId()}, {"c_o_id", organization},
                       {"c_fn", "Jan"}, {"c_bd_mob_1", "06-1234"},
                       {"c_pd_tel_1", "private"}});
  EXPECT_EQ(Show(InfoKind::Contact).text,
            "Contactpersoon:\n\nTelefoonnummers:\n\nFaxnummers:\n\n"
            "Mobiele nummers:\n06-1234\n\nE-mail adres:");
}

// The name line follows the writing style and the capitals setting.
TEST_F(InformationTest, PersonNameFollowsStyleAndCapitals) {
  // With greeting "1Mr.", style 0 gives "Attn: mr. J. Smith" and style 1 leaves only initials and
  // last name. The first name appears in neither.
  const std::string book = AddBook("Customers");
  Append(dm().TzDbf4, {{"pp_id", data::NewRecordId()}, {"pp_a_id", book},
                       {"pp_ln", "Smith"}, {"pp_fn", "John"}, {"pp_init", "J."},
                       {"pp_greet", "1Mr."}, {"pp_c", "AU"},
                       {"pp_http", "smith.example"}});
  const std::string formal = Show(InfoKind::PrivatePerson, 0).text;
  const std::string informal = Show(InfoKind::PrivatePerson, 1).text;
  // CapsContact on the add-in's settings upper-cases the whole name line, the "Attn:" prefix
  // included, but not the heading above it.
  state_.settings.CapsContact = true;
  const std::string capitals = Show(InfoKind::PrivatePerson, 0).text;
  EXPECT_EQ(formal.substr(0, formal.find("\n\n")), "Private contact:\nAttn: mr. J. Smith");
  EXPECT_EQ(informal.substr(0, informal.find("\n\n")), "Private contact:\nJ. Smith");
  EXPECT_EQ(capitals.substr(0, capitals.find("\n\n")), "Private contact:\nATTN: MR. J. SMITH");
  // The website is the summary's last paragraph, found after the final blank line.
  EXPECT_EQ(formal.substr(formal.rfind("\n\n") + 2), "Website:\nsmith.example");
}

}  // namespace
}  // namespace browser_test
