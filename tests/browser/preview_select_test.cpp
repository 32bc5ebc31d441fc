// The preview: one refresh per user action, the page switches of the tool
// buttons and the settings reload; Select with the word processor's answer.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>

#include "main_form_fixture.h"
#include "platform/profile_file.h"

namespace browser_test {
namespace {

// A word processor that only counts its documents; the insertion itself is
// the hook's.
class Documents : public word::Application {
 public:
  // DocumentCount decides whether Select is enabled: 1 enables it, 0 disables it. ActiveDocument
  // and GetSelection throw, so these tests insert only through the InsertAddress hook.
  explicit Documents(int count) : count_(count) {}
  std::string Version() override { return "1"; }
  int DocumentCount() override { return count_; }
  word::Document& ActiveDocument() override { throw word::HostError("none"); }
  word::Selection& GetSelection() override { throw word::HostError("none"); }
  void SetScreenUpdating(bool) override {}
  void ScreenRefresh() override {}

 private:
  int count_;
};

class PreviewTest : public MainFormTest {
 protected:
  // Customers holds Acme with two contacts, Bakery and the private person Smith; Suppliers stays
  // empty. Every test starts with one open document.
  void SetUp() override {
    MainFormTest::SetUp();
    const std::string book = AddBook("Customers");
    const std::string acme = AddOrganization(book, "Acme", "1234 AB");
    AddContact(acme, "Jansen");
    AddContact(acme, "Pietersen");
    AddOrganization(book, "Bakery", "5678 CD");
    AddPrivatePerson(book, "Smith");
    AddBook("Suppliers");
    state_.wordApplication = std::make_shared<Documents>(1);
  }
};

// Start on its own draws the preview once and leaves DataChangeOrigin at 0.
TEST_F(PreviewTest, EveryUserActionRefreshesThePreviewOnce) {
  browser::TfrmMainForm& form = Start();
  EXPECT_EQ(form.PreviewCount(), 1);
  EXPECT_EQ(form.DataChangeOrigin(), 0);
  struct Action {
    const char* name;
    std::function<void()> run;
  };
  const Action actions[] = {
      {"contact row", [&] { ClickRow(form.dbAdvSGContacts, 1); }},
      {"organization row", [&] { ClickRow(form.dbAdvSGOrganizations, 1); }},
      {"book", [&] { ChooseBook("Suppliers"); }},
      {"book back", [&] { ChooseBook("Customers"); }},
      {"letter", [&] { form.RzStringGrid1->setCurrentCell(3, 0); }},
      {"all", [&] { form.RzStringGrid1->setCurrentCell(0, 0); }},
      {"sort", [&] {
         // The change handler is called by hand after setCurrentIndex, as the search button's
         // click is below.
         form.RzComboBox1->setCurrentIndex(1);
         form.RzComboBox1Change();
       }},
      {"search", [&] {
         form.RzButtonEdit1->setText("b");
         form.RzButtonEdit1ButtonClick();
       }},
      {"page 1", [&] { form.btnPrivatepersonsClick(); }},
      {"page 0", [&] { form.btnOrganizationsClick(); }},
      {"view reset", [&] { form.Image1Click(); }},
  };
  // Each action is measured by difference, so an action that refreshes twice or not at all fails
  // with its name; DataChangeOrigin must be back at 0 after each one.
  for (const Action& action : actions) {
    const int before = form.PreviewCount();
    action.run();
    EXPECT_EQ(form.PreviewCount() - before, 1) << action.name;
    EXPECT_EQ(form.DataChangeOrigin(), 0) << action.name;
  }
}

// A tool button of another page only switches to that page; a second click on the current page's
// button opens its menu.
TEST_F(PreviewTest, ToolButtonsSwitchPagesBeforeTheyOpenTheirMenus) {
  browser::TfrmMainForm& form = Start();
  form.btnPrivatepersonsClick();
  EXPECT_EQ(form.ActivePage(), 1);
  EXPECT_FALSE(form.pmPrivatepersons->isVisible());
  // After the switch the preview shows the private person Smith.
  EXPECT_EQ(form.RzMemo1->toPlainText().toStdString().find("Smith") !=
                std::string::npos,
            true);
  form.btnContactsClick();
  EXPECT_EQ(form.ActivePage(), 0);
  EXPECT_FALSE(form.pmContacts->isVisible());
  form.btnContactsClick();
  EXPECT_TRUE(form.pmContacts->isVisible());
  // The menu is hidden again so it is not left open for the next step.
  form.pmContacts->hide();
  // The private persons' menu opened as a context menu switches the page.
  form.pmPrivatepersonsPopup();
  EXPECT_EQ(form.ActivePage(), 1);
}

// The hook records what Select passes on, instead of typing into a document.
TEST_F(PreviewTest, SelectInsertsThePreviewAndClosesTheWindow) {
  struct Call {
    std::string text;
    output::ComposedAddress address;
    int language;
  };
  std::vector<Call> calls;
  browser::BrowserHooks hooks;
  hooks.InsertAddress = [&](word::Application&, const std::string& text,
                            const output::ComposedAddress& address,
                            const SharedSettings&, int language) {
    calls.push_back({text, address, language});
  };
  browser::TfrmMainForm& form = Start(hooks);
  ASSERT_TRUE(form.btnSelect->isEnabled());
  // The edited preview, not the composed one, is what Select inserts.
  form.RzMemo1->setPlainText("Acme\nEdited line");
  form.btnSelect->click();
  ASSERT_EQ(calls.size(), 1u);
  // The preview's newlines arrive as CR LF, while the postcode comes from the current record,
  // Acme's 1234 AB, not from the text.
  EXPECT_EQ(calls[0].text, "Acme\r\nEdited line");
  EXPECT_EQ(calls[0].address.postcode, "1234 AB");
  EXPECT_EQ(calls[0].language, 2);
  // Select hides the window with Accepted as its result.
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), QDialog::Accepted);
}

// Enter in a search box searches there; Enter anywhere else in the window
// is Select, never one of the Info buttons.
TEST_F(PreviewTest, EnterSearchesInASearchBoxAndIsSelectElsewhere) {
  int inserted = 0;
  int informations = 0;
  browser::BrowserHooks hooks;
  hooks.InsertAddress = [&](word::Application&, const std::string&,
                            const output::ComposedAddress&, const SharedSettings&,
                            int) { ++inserted; };
  hooks.ShowInformation = [&](browser::TfrmMainForm&, browser::InfoKind) { ++informations; };
  browser::TfrmMainForm& form = Start(hooks);
  struct Box {
    QLineEdit* box;
    int page;
    browser::TvrRzDBGrid* grid;
    const char* typed;
    const char* found;
  };
  // Each box with its page, the grid it searches and the row it should land on; the first box is
  // searched twice, so the second search moves back from Bakery to Acme.
  const Box boxes[] = {
      {form.RzButtonEdit1, 0, form.dbAdvSGOrganizations, "bak", "Bakery"},
      {form.RzButtonEdit1, 0, form.dbAdvSGOrganizations, "acm", "Acme"},
      {form.RzButtonEdit2, 0, form.dbAdvSGContacts, "piet", "Pietersen"},
      {form.RzButtonEdit3, 1, form.dbAdvSGPrivatepersons, "smi", "Smith"},
  };
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.typed);
    // The page is shown and the box focused before the key, so Return goes to that box.
    form.RzPageControl1->setCurrentIndex(b.page);
    b.box->setFocus();
    b.box->setText(b.typed);
    QTest::keyClick(b.box, Qt::Key_Return);
    EXPECT_EQ(CurrentText(b.grid), b.found);
    EXPECT_EQ(inserted, 0);
    EXPECT_EQ(informations, 0);
    EXPECT_TRUE(form.isVisible());
  }
  form.RzPageControl1->setCurrentIndex(0);
  form.dbAdvSGOrganizations->setFocus();
  // Enter on the grid counts as Select: one insert, no information, and the window closes.
  QTest::keyClick(form.dbAdvSGOrganizations, Qt::Key_Enter);
  EXPECT_EQ(inserted, 1);
  EXPECT_EQ(informations, 0);
  EXPECT_FALSE(form.isVisible());
}

// The HostError's message is shown as an error with the window's caption, and the window stays
// open for another try.
TEST_F(PreviewTest, AHostErrorIsShownAndTheWindowStaysOpen) {
  browser::BrowserHooks hooks;
  hooks.InsertAddress = [](word::Application&, const std::string&,
                           const output::ComposedAddress&, const SharedSettings&,
                           int) {
    throw word::HostError("The document is protected with a password.");
  };
  browser::TfrmMainForm& form = Start(hooks);
  form.btnSelect->click();
  ASSERT_EQ(dialogs_.calls().size(), 1u);
  EXPECT_EQ(dialogs_.calls()[0].kind, platform::DialogKind::Error);
  EXPECT_EQ(dialogs_.calls()[0].caption, "Velorin");
  EXPECT_EQ(dialogs_.calls()[0].text, "The document is protected with a password.");
  EXPECT_TRUE(form.isVisible());
}

// With no document Select is disabled, and choosing an empty book keeps it so.
TEST_F(PreviewTest, WithoutADocumentSelectIsDisabled) {
  state_.wordApplication = std::make_shared<Documents>(0);
  browser::TfrmMainForm& form = Start();
  EXPECT_FALSE(form.btnSelect->isEnabled());
  ChooseBook("Suppliers");  // no organizations: disabled anyway
  EXPECT_FALSE(form.btnSelect->isEnabled());
}

TEST_F(PreviewTest, RefreshReadsTheSettingsFilesAgain) {
  browser::TfrmMainForm& form = Start();
  EXPECT_NE(form.RzMemo1->toPlainText().indexOf("Amsterdam"), -1);
  platform::WriteString(state_.files->System01(), "3", "6", "1");  // city caps
  // Vernieuwen1Click reads the settings files again, so the city in the preview turns to capitals.
  form.Vernieuwen1Click();
  EXPECT_NE(form.RzMemo1->toPlainText().indexOf("AMSTERDAM"), -1);
}

}  // namespace
}  // namespace browser_test
