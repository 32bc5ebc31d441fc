// The address-book window's "Envelope..." and "Labels...": the address it
// hands the envelope is the one Select inserts; the labels are the list it
// shows, in its order, each organization with its default contact, and the
// lists stay where the user left them.

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/profile_file.h"
#include "tests/browser/main_form_fixture.h"

namespace {

using browser_test::MainFormTest;

// Whether a line of the block holds `text`.
bool HasLineWith(const print::PrintBlock& block, const std::string& text) {
  for (const std::string& line : block.lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

class WindowPrintTest : public MainFormTest {
 protected:
  browser::BrowserHooks Hooks() {
    browser::BrowserHooks hooks;
    hooks.ShowEnvelope = [this](browser::TfrmMainForm&, const print::PrintBlock& block) { envelope_ = block; };
    hooks.ShowLabels = [this](browser::TfrmMainForm&, const browser::LabelAddresses& addresses) {
      labels_ = addresses;
    };
    return hooks;
  }

  // A book of three organizations; the first with two contact persons of
  // which the second is the default, the second with one that is not.
  void FillBook() {
    book_ = AddBook("Klanten");
    const std::string bakkerij = AddOrganization(book_, "Bakkerij", "1234 AB");
    AddContact(bakkerij, "Aalders");
    AddContact(bakkerij, "Jansen", true);
    const std::string garage = AddOrganization(book_, "Garage", "3542 AD");
    AddContact(garage, "Pieters");
    AddOrganization(book_, "Zeilmakerij", "8861 AB");
    AddPrivatePerson(book_, "Vries");
  }

  std::vector<print::PrintBlock> ReadList() {
    EXPECT_TRUE(labels_.has_value());
    if (!labels_) return {};
    std::optional<std::vector<print::PrintBlock>> blocks = labels_->readList({});
    EXPECT_TRUE(blocks.has_value());
    return blocks.value_or(std::vector<print::PrintBlock>{});
  }

  std::string book_;
  std::optional<print::PrintBlock> envelope_;
  std::optional<browser::LabelAddresses> labels_;
};

TEST_F(WindowPrintTest, EnvelopeTakesTheAddressSelectInserts) {
  FillBook();
  platform::WriteString(state_.files->System01(), "7", "1", "1");  // KIX line on
  auto& form = Start(Hooks());
  ASSERT_TRUE(form.btnEnvelope->isEnabled());  // no document needed
  EXPECT_EQ(form.btnEnvelope->text(), "Envelope...");
  form.btnEnvelope->click();
  ASSERT_TRUE(envelope_.has_value());
  const QStringList preview = form.RzMemo1->toPlainText().split('\n');
  ASSERT_FALSE(envelope_->lines.empty());
  EXPECT_EQ(envelope_->lines.front(), preview.front().toStdString());
  EXPECT_EQ(envelope_->lines.front(), "Bakkerij");
  EXPECT_EQ(envelope_->kix, "1234AB12");

  // A line the user changed in the preview is printed as Select types it.
  form.RzMemo1->setPlainText("Bakkerij Korenbloem\nHoofdstraat 12\n1234 AB  AMSTERDAM");
  form.btnEnvelope->click();
  EXPECT_EQ(envelope_->lines.front(), "Bakkerij Korenbloem");
}

TEST_F(WindowPrintTest, LabelsOfTheListWithTheDefaultContacts) {
  FillBook();
  auto& form = Start(Hooks());
  // The user is on the Bakkerij's first contact, not its default one.
  browser_test::MainFormTest::ClickRow(form.dbAdvSGContacts, 0);
  ASSERT_EQ(CurrentText(form.dbAdvSGContacts), "Aalders");
  const std::string preview = form.RzMemo1->toPlainText().toStdString();
  const int previews = form.PreviewCount();

  form.pmOrganizations->popup(QPoint());
  emit form.pmOrganizations->aboutToShow();
  form.pmOrganizations->hide();
  ASSERT_TRUE(form.LabelsOrganizations1->isEnabled());
  form.LabelsOrganizations1->trigger();
  ASSERT_TRUE(labels_.has_value());
  EXPECT_EQ(labels_->listCount, 3);
  ASSERT_TRUE(labels_->current.has_value());
  EXPECT_TRUE(HasLineWith(*labels_->current, "Aalders"));

  const std::vector<print::PrintBlock> blocks = ReadList();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].lines.front(), "Bakkerij");
  EXPECT_TRUE(HasLineWith(blocks[0], "Jansen"));
  EXPECT_FALSE(HasLineWith(blocks[0], "Aalders"));
  // Pieters is not the Garage's default contact: the label names nobody.
  EXPECT_EQ(blocks[1].lines.front(), "Garage");
  EXPECT_FALSE(HasLineWith(blocks[1], "Pieters"));
  EXPECT_TRUE(HasLineWith(blocks[1], "3542 AD"));
  EXPECT_EQ(blocks[2].lines.front(), "Zeilmakerij");

  // The window is as the user left it.
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Bakkerij");
  EXPECT_EQ(CurrentText(form.dbAdvSGContacts), "Aalders");
  EXPECT_EQ(Rows(form.dbAdvSGContacts), (std::vector<std::string>{"Aalders", "Jansen"}));
  EXPECT_EQ(form.RzMemo1->toPlainText().toStdString(), preview);
  EXPECT_EQ(form.PreviewCount(), previews);
}

TEST_F(WindowPrintTest, LabelsFollowTheLetterAndThePage) {
  FillBook();
  auto& form = Start(Hooks());
  form.SetLetterRow(7);  // "G"
  form.RzStringGrid1Click();
  form.LabelsClick();
  ASSERT_TRUE(labels_.has_value());
  EXPECT_EQ(labels_->listCount, 1);
  std::vector<print::PrintBlock> blocks = ReadList();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].lines.front(), "Garage");

  // From the private persons' menu: that list.
  form.pmPrivatepersonsPopup();
  form.LabelsPrivatepersons1->trigger();
  form.SetLetterRow(0);
  form.RzStringGrid1Click();
  form.LabelsClick();
  blocks = ReadList();
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_TRUE(HasLineWith(blocks[0], "9711 AA  Groningen"));
}

TEST_F(WindowPrintTest, AStoppedReadGivesNothingAndLeavesTheListsAlone) {
  FillBook();
  auto& form = Start(Hooks());
  browser_test::MainFormTest::ClickRow(form.dbAdvSGOrganizations, 1);
  form.LabelsClick();
  ASSERT_TRUE(labels_.has_value());
  int calls = 0;
  const auto blocks = labels_->readList([&calls](int done, int total) {
    ++calls;
    EXPECT_EQ(total, 3);
    return done < 2;
  });
  EXPECT_FALSE(blocks.has_value());
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(CurrentText(form.dbAdvSGOrganizations), "Garage");
  EXPECT_EQ(Rows(form.dbAdvSGContacts), (std::vector<std::string>{"Pieters"}));
}

}  // namespace
