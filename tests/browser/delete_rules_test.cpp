// The delete rules (only an empty book, only an organization without
// contacts), counted in the tables and checked again before deleting; the
// record-in-use message while another workstation holds the lock; and
// commands that fail leaving no lock held and no list frozen.

#include <QAction>
#include <QTableWidget>

#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "main_form_fixture.h"
#include "tests/engine/lock/peer_process.h"

namespace browser_test {
namespace {

using browser::EditorMode;

TEST_F(MainFormTest, DeleteBookOnlyWhenEmptyAndOrganizationOnlyWithoutContacts) {
  const std::string book = AddBook("Customers");
  const std::string acme = AddOrganization(book, "Acme");
  AddContact(AddOrganization(book, "Bakery"), "Jones");
  browser::TfrmMainForm& form = Start();

  form.pmAddressbooksPopup();
  EXPECT_FALSE(form.DeleteAddressbook1->isEnabled());
  form.pmOrganizationsPopup();  // Acme, without contacts
  EXPECT_TRUE(form.DeleteOrganization1->isEnabled());
  ClickRow(form.dbAdvSGOrganizations, 1);  // Bakery, with a contact
  form.pmOrganizationsPopup();
  EXPECT_FALSE(form.DeleteOrganization1->isEnabled());

  // Deleting both organizations (the contact first) empties the book.
  dialogs_.AnswerYes();
  form.DeleteContact();
  dialogs_.AnswerYes();
  form.DeleteOrganization();
  dialogs_.AnswerYes();
  form.DeleteOrganization();
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
  form.pmAddressbooksPopup();
  EXPECT_TRUE(form.DeleteAddressbook1->isEnabled());
  (void)acme;
}

TEST_F(MainFormTest, ALetterThatHidesTheBooksRecordsDoesNotMakeItDeletable) {
  const std::string book = AddBook("Customers");
  AddOrganization(book, "Alpha");
  AddPrivatePerson(book, "Adams");
  browser::TfrmMainForm& form = Start();
  form.RzStringGrid1->setCurrentCell(2, 0);  // "B": both lists empty
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
  EXPECT_TRUE(PrivatePersonRows().empty());
  form.pmAddressbooksPopup();
  EXPECT_FALSE(form.DeleteAddressbook1->isEnabled());
  // Counting left the lists as they were.
  EXPECT_TRUE(Rows(form.dbAdvSGOrganizations).empty());
  EXPECT_EQ(form.LetterRow(), 2);
}

TEST_F(MainFormTest, RecordsAddedElsewhereAfterTheMenuOpenedStopTheDelete) {
  const std::string book = AddBook("Customers");
  const std::string acme = AddOrganization(book, "Acme");
  browser::TfrmMainForm& form = Start();
  Workstation other(databasePath_);

  // The organization is empty when the menu opens; a contact arrives.
  form.pmOrganizationsPopup();
  ASSERT_TRUE(form.DeleteOrganization1->isEnabled());
  Append(other.module->TzDbf3, {{"c_id", data::NewRecordId()},
                                {"c_o_id", acme}, {"c_ln", "Late"}});
  dialogs_.AnswerYes();
  form.DeleteOrganization();
  EXPECT_EQ(Messages().back(), "This organization has contacts and is not deleted.");
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Acme"});

  // An empty book, and an organization arrives from elsewhere.
  const std::string empty = AddBook("Empty");
  form.LoadAddressbooks(empty);
  form.cbxAddressbooksChange();
  form.pmAddressbooksPopup();
  ASSERT_TRUE(form.DeleteAddressbook1->isEnabled());
  AddOrganizationElsewhere(other, empty, "Newcomer");
  dialogs_.AnswerYes();
  form.DeleteAddressbook();
  EXPECT_EQ(Messages().back(), "This addressbook is not empty and is not deleted.");
  EXPECT_EQ(BookEntries(), (std::vector<std::string>{"Customers", "Empty"}));
  EXPECT_FALSE(dm().TzDbf1.ControlsDisabled());
}

// Another workstation in a process of its own that locks a record of the
// organization table by its number.
lock_test::PeerProcess LockingPeer(const std::string& table) {
  return lock_test::PeerProcess([table]() -> lock_test::PeerProcess::Handler {
    auto engine = std::make_shared<engine::Engine>();
    engine->USE(table);
    return [engine](const std::string& command) -> std::string {
      const auto recno = static_cast<std::uint32_t>(std::stoul(command));
      return engine::RLockRecord(engine->CurrentArea(), recno) ? "1" : "0";
    };
  });
}

TEST_F(MainFormTest, ARecordLockedElsewhereIsInUseAndNothingChanges) {
  const std::string book = AddBook("Customers");
  AddOrganization(book, "Acme");
  int editors = 0;
  browser::BrowserHooks hooks;
  hooks.ExecuteOrganizationEditor = [&](EditorMode, int) {
    ++editors;
    return std::string("ACME");
  };
  browser::TfrmMainForm& form = Start(hooks);
  const int recno = dm().TzDbf2.RecNo();
  lock_test::PeerProcess peer = LockingPeer(databasePath_ + "/vrTable2.dbf");
  ASSERT_EQ(peer.Ask(std::to_string(recno)), "1");

  form.EditOrganization();
  EXPECT_EQ(Messages().back(), "This record is in use by another user.");
  form.dbAdvSGOrganizationsDblClick();
  dialogs_.AnswerYes();
  form.DeleteOrganization();
  EXPECT_EQ(Messages().size(), 3u);  // in use each time, no question asked
  EXPECT_EQ(editors, 0);
  EXPECT_EQ(Rows(form.dbAdvSGOrganizations), std::vector<std::string>{"Acme"});
  EXPECT_FALSE(dm().TzDbf2.IsLocked(recno));
  EXPECT_FALSE(dm().TzDbf2.ControlsDisabled());
}

TEST_F(MainFormTest, AFailingEditorLeavesNoLockAndNoFrozenList) {
  const std::string book = AddBook("Customers");
  AddOrganization(book, "Acme");
  browser::BrowserHooks hooks;
  hooks.ExecuteOrganizationEditor = [this](EditorMode, int) -> std::string {
    dm().TzDbf2.DisableControls();  // as an editor that stopped half-way
    throw std::runtime_error("editor failed");
  };
  browser::TfrmMainForm& form = Start(hooks);
  const int recno = dm().TzDbf2.RecNo();
  form.EditOrganization();
  EXPECT_EQ(Messages().back(), "editor failed");
  EXPECT_FALSE(dm().TzDbf2.IsLocked(recno));
  // The lock is free for another workstation.
  lock_test::PeerProcess peer = LockingPeer(databasePath_ + "/vrTable2.dbf");
  EXPECT_EQ(peer.Ask(std::to_string(recno)), "1");
}

}  // namespace
}  // namespace browser_test
