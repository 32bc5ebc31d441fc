// The address-book editor, the country picker, and the retry questions of
// the save when another workstation holds the lock.

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "browser/editors/addressbook_editor.h"
#include "browser/editors/country_picker.h"
#include "browser/editors/organization_editor.h"
#include "engine/lock/record_locks.h"
#include "tests/engine/lock/peer_process.h"
#include "window_test_fixture.h"

namespace browser_test {
namespace {

using browser::EditorMode;
using browser::TfrmAddressbook;
using browser::TfrmSelectCountry;

using Texts = std::vector<std::string>;

TEST_F(WindowTest, BookDescriptionKeepsItsBlanksAndBlanksAloneAreRefused) {
  // Then registers a script that acts on the address-book editor opened by the Execute call that
  // follows.
  Then<TfrmAddressbook>([this](TfrmAddressbook& e) {
    e.RzEdit1->setText("    ");
    // Four blanks are refused as a description: the message is shown and the window stays open for
    // another try.
    e.RzButton1Click();
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(Messages(), Texts{"Description is mandatory."});
    // Leading blanks are kept as typed, both in the accepted text and in the stored a_name.
    e.RzEdit1->setText("  Friends");
    e.RzButton1Click();
  });
  const std::string id = browser::ExecuteAddressbookEditor(Context(), EditorMode::Add);
  // The returned identifier is 38 characters long and is the one written to a_id.
  ASSERT_EQ(id.size(), 38u);
  EXPECT_EQ(Stored(dm().TzDbf1, "a_id"), id);
  EXPECT_EQ(Stored(dm().TzDbf1, "a_name"), "  Friends");
}

TEST_F(WindowTest, BookDescriptionTakesTwentyCharacters) {
  AddBook("Old name");
  Then<TfrmAddressbook>([](TfrmAddressbook& e) {
    EXPECT_EQ(e.RzEdit1->text(), "Old name");
    e.RzEdit1->clear();
    // Typing 21 characters leaves 20, because the edit field takes no more and drops the
    // twenty-first before saving.
    QTest::keyClicks(e.RzEdit1, "abcdefghijklmnopqrstu");  // 21
    EXPECT_EQ(e.RzEdit1->text(), "abcdefghijklmnopqrst");
    e.RzButton1Click();
  });
  browser::ExecuteAddressbookEditor(Context(), EditorMode::Edit);
  EXPECT_EQ(Stored(dm().TzDbf1, "a_name"), "abcdefghijklmnopqrst");
  // Editing rewrites the existing record, so the table still holds a single book.
  EXPECT_EQ(dm().TzDbf1.GetFilteredCount(), 1);
}

TEST_F(WindowTest, BookEditorClosesAtOnce) {
  Then<TfrmAddressbook>([](TfrmAddressbook& e) {
    e.RzEdit1->setText("Typed");
    // The second button closes without saving: the identifier is empty, no message is shown and no
    // record is added.
    e.RzButton2->click();
  });
  EXPECT_EQ(browser::ExecuteAddressbookEditor(Context(), EditorMode::Add), "");
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(dm().TzDbf1.GetFilteredCount(), 0);
}

// The picker lists the sections sorted without regard to case and finds
// the current code in any case.
TEST_F(WindowTest, PickerSortsIgnoringCaseAndFindsTheCurrentCode) {
  // Belgium is added in lower case to the countries already in the file.
  platform::WriteString(state_.files->System02(), "be", "1", "Belgium");
  std::vector<std::string> rows;
  Then<TfrmSelectCountry>([&rows](TfrmSelectCountry& picker) {
    for (int row = 0; row < picker.RzStringGrid1->rowCount(); ++row) {
      rows.push_back(picker.RzStringGrid1->item(row, 0)->text().toStdString() + "=" +
                     picker.RzStringGrid1->item(row, 1)->text().toStdString());
    }
    // The current code "nl" finds the "NL" row, row 2 of the three.
    EXPECT_EQ(picker.RzStringGrid1->currentRow(), 2);
    EXPECT_EQ(picker.RzStringGrid1->columnWidth(0), 122);
    picker.RzStringGrid1->setCurrentCell(1, 1);
    // Double-clicking row 1 picks "be" and returns it in the case it has in the file.
    picker.RzStringGrid1DblClick();
  });
  EXPECT_EQ(browser::ExecuteCountryPicker(Context(), "nl"), "be");
  // Case-insensitive order puts "be" between "AU" and "NL", whereas a byte order would put it
  // last.
  EXPECT_EQ(rows, (Texts{"AU=Australia", "be=Belgium", "NL=Netherlands"}));
}

TEST_F(WindowTest, PickerWithoutCountriesOffersOnlyCloseAndMore) {
  // Emptying the country file leaves the picker with a single blank row.
  std::filesystem::resize_file(state_.files->System02(), 0);
  state_.programFolder = "/opt/velorin/";
  Then<TfrmSelectCountry>([this](TfrmSelectCountry& picker) {
    EXPECT_EQ(picker.RzStringGrid1->rowCount(), 1);
    EXPECT_EQ(picker.RzStringGrid1->item(0, 0)->text(), "");
    // With no countries the second button is disabled and a double-click chooses nothing, so the
    // window stays open.
    EXPECT_FALSE(picker.RzButton2->isEnabled());
    picker.RzStringGrid1DblClick();
    EXPECT_TRUE(picker.isVisible());
    // The first button shows a message naming the program folder set above, and the window still
    // stays open.
    picker.RzButton1Click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_NE(Messages().at(0).find("Start 'Kelvaro'"), std::string::npos);
    EXPECT_NE(Messages().at(0).find("found at : /opt/velorin/"), std::string::npos);
    // Rejecting the dialog, as Esc does, returns an empty code.
    picker.reject();  // Esc
  });
  EXPECT_EQ(browser::ExecuteCountryPicker(Context(), "NL"), "");
}

// Another workstation in a process of its own that takes the append lock
// ("A") or locks a record by its number, and releases them ("U").
lock_test::PeerProcess LockingPeer(const std::string& table) {
  // The handler is built inside the peer process, and its closure holds the engine by shared
  // pointer so the table stays open between commands. "A" takes the append lock and "U" releases
  // the locks. Any other text is parsed as a record number to lock. Each answer is "1" or "0".
  return lock_test::PeerProcess([table]() -> lock_test::PeerProcess::Handler {
    auto engine = std::make_shared<engine::Engine>();
    engine->USE(table);
    return [engine](const std::string& command) -> std::string {
      engine::WorkArea& area = engine->CurrentArea();
      if (command == "A") return engine::ALock(area) ? "1" : "0";
      if (command == "U") {
        engine::UnLock(area);
        return "1";
      }
      return engine::RLockRecord(area, static_cast<std::uint32_t>(std::stoul(command)))
                 ? "1"
                 : "0";
    };
  });
}

TEST_F(WindowTest, RecordLockedElsewhereAsksAndNoWritesNothing) {
  const std::string book = AddBook("Customers");
  AddOrganization(book, "Acme");
  lock_test::PeerProcess peer = LockingPeer(databasePath_ + "/vrTable2.dbf");
  // The peer locks the current organization's record before the editor opens.
  ASSERT_EQ(peer.Ask(std::to_string(dm().TzDbf2.RecNo())), "1");
  Then<browser::TfrmOrganization>([this](browser::TfrmOrganization& e) {
    e.RzEdit1->setText("Changed");
    // Yes asks to try again and meets the same lock; No then gives up, so the question is shown
    // twice.
    dialogs_.AnswerYes();  // try again: still locked
    dialogs_.AnswerNo();
    e.RzButton1Click();
  });
  // The dialog ends with OK all the same; the record is as it was.
  EXPECT_EQ(browser::ExecuteOrganizationEditor(Context(), EditorMode::Edit, -1),
            "CHANGED");
  EXPECT_EQ(Messages(), (Texts{"RLock error. Do you want to try again?",
                               "RLock error. Do you want to try again?"}));
  EXPECT_EQ(Stored(dm().TzDbf2, "o_name_1"), "Acme");
  // The editor leaves the table's controls disabled for the main window to enable again; with no
  // main window here, the test does it.
  dm().TzDbf2.EnableControls();  // the main window's part
  // Nothing of the typed name reached the file: another reader sees Acme.
  Workstation other(databasePath_);
  // A second workstation reads the file itself, so an unwritten buffer cannot make this check
  // pass.
  EXPECT_EQ(TrimmedField(other.module->TzDbf2, "o_name_1"), "Acme");
}

// Answers like the scripted service and lets the test act while a question
// is on the screen (another workstation releasing its lock meanwhile).
class DialogsWithPause : public platform::ScriptedDialogService {
 public:
  std::function<void()> whileAsking;
  // This runs just before each yes-no answer, so a test can change outside state while the
  // question is open.
  bool QuestionYesNo(const std::string& caption, const std::string& text) override {
    if (whileAsking) whileAsking();
    return ScriptedDialogService::QuestionYesNo(caption, text);
  }
};

TEST_F(WindowTest, AppendLockedElsewhereAsksNoGivesUpYesRetries) {
  AddBook("Customers");
  DialogsWithPause dialogs;
  state_.dialogs = &dialogs;
  lock_test::PeerProcess peer = LockingPeer(databasePath_ + "/vrTable1.dbf");
  // The peer holds the append lock of the book table, so adding a book meets the lock.
  ASSERT_EQ(peer.Ask("A"), "1");
  Then<TfrmAddressbook>([&dialogs](TfrmAddressbook& e) {
    e.RzEdit1->setText("Second");
    dialogs.AnswerNo();
    e.RzButton1Click();
  });
  // Answering No gives up the save, yet the editor still returns a non-empty identifier; the table
  // keeps its one book and the typed text is dropped.
  EXPECT_NE(browser::ExecuteAddressbookEditor(Context(), EditorMode::Add), "");
  EXPECT_EQ(dm().TzDbf1.GetFilteredCount(), 1);
  EXPECT_EQ(Stored(dm().TzDbf1, "a_name"), "Customers");  // buffer dropped
  dm().TzDbf1.EnableControls();  // the main window's part

  Then<TfrmAddressbook>([&dialogs, &peer](TfrmAddressbook& e) {
    e.RzEdit1->setText("Second");
    // The peer releases the append lock while the question is open, so the retry chosen by Yes
    // succeeds.
    dialogs.whileAsking = [&peer] { EXPECT_EQ(peer.Ask("U"), "1"); };
    dialogs.AnswerYes();
    e.RzButton1Click();
  });
  browser::ExecuteAddressbookEditor(Context(), EditorMode::Add);
  // There is one question in each of the two runs.
  EXPECT_EQ(dialogs.calls().size(), 2u);
  EXPECT_EQ(dialogs.calls()[1].text, "ALock error. Do you want to try again?");
  EXPECT_EQ(dm().TzDbf1.GetFilteredCount(), 2);
  EXPECT_EQ(Stored(dm().TzDbf1, "a_name"), "Second");
}

}  // namespace
}  // namespace browser_test
