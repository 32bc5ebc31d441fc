// The edit cycle: Edit, Insert, Append, Post, Cancel, Delete.

#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "tests/platform/db/test_support.h"

namespace {

using Ids = std::vector<int>;

// Reads the id column of the stored rows, so it shows the table order whatever the cursor or
// window.
std::vector<int> TableIds(const MemoryDataSet& dataSet) {
  std::vector<int> ids;
  for (const auto& row : dataSet.Rows()) {
    ids.push_back(std::get<std::int32_t>(row.values[0]));
  }
  return ids;
}

// Six people in a data set named "TzDbf2", a name the error messages start with, seen by a
// four-row link.
struct EditingFixture : ::testing::Test {
  void SetUp() override {
    people = MakePeople(6, "TzDbf2");
    source = std::make_unique<TDataSource>(people.get());
    link = std::make_unique<RecordingLink>(log);
    link->SetBufferCount(4);
    link->SetDataSource(source.get());
    people->Open();
  }
  void TearDown() override {
    link.reset();
    source.reset();
    people.reset();
  }

  TField& Name() { return people->FieldByName("name"); }

  EventLog log;
  std::unique_ptr<MemoryDataSet> people;
  std::unique_ptr<TDataSource> source;
  std::unique_ptr<RecordingLink> link;
};

// While editing, the link's row already shows the new value; Cancel brings back "Name 3", and the
// stored row never changed.
TEST_F(EditingFixture, EditThenCancelRestoresTheRecord) {
  people->MoveBy(2);
  people->Edit();
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_FALSE(people->Modified());
  Name().SetAsString("Changed");
  EXPECT_TRUE(people->Modified());
  EXPECT_EQ(Name().AsString(), "Changed");
  EXPECT_EQ(link->RowText(2, Name()), "Changed");
  people->Cancel();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_FALSE(people->Modified());
  EXPECT_EQ(Name().AsString(), "Name 3");
  EXPECT_EQ(std::get<std::string>(people->Rows()[2].values[1]), "Name 3");
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(link->ActiveRecord(), 2);
}

// Post stores both fields and stays on record 6, still on the bottom row of window 3..6.
TEST_F(EditingFixture, EditThenPostStoresAndStaysOnTheRecord) {
  people->MoveBy(5);  // the last record, bottom row
  people->Edit();
  Name().SetAsString("Sixth");
  people->FieldByName("amount").SetAsFloat(2.25);
  people->Post();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(CurrentId(*people), 6);
  EXPECT_EQ(Name().AsString(), "Sixth");
  EXPECT_EQ(std::get<std::string>(people->Rows()[5].values[1]), "Sixth");
  EXPECT_EQ(std::get<double>(people->Rows()[5].values[2]), 2.25);
  EXPECT_EQ(link->WindowIds(), (Ids{3, 4, 5, 6}));
  EXPECT_EQ(link->ActiveRecord(), 3);
}

// The new record takes the current row 1 but is not counted until Post; it is then stored before
// record 2, so its RecNo is 2 and the window becomes 1, 70, 2, 3.
TEST_F(EditingFixture, InsertPutsANewRecordOnTheCurrentRow) {
  people->MoveBy(1);
  people->Insert();
  EXPECT_EQ(people->State(), dsInsert);
  EXPECT_EQ(link->ActiveRecord(), 1);
  EXPECT_EQ(link->RecordCount(), 4);
  EXPECT_TRUE(Name().IsNull());
  EXPECT_EQ(people->RecordCount(), 6);  // nothing stored yet
  people->FieldByName("id").SetAsInteger(70);
  Name().SetAsString("New");
  people->Post();
  EXPECT_EQ(TableIds(*people), (Ids{1, 70, 2, 3, 4, 5, 6}));
  EXPECT_EQ(CurrentId(*people), 70);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 70, 2, 3}));
  EXPECT_EQ(link->ActiveRecord(), 1);
  EXPECT_EQ(people->RecNo(), 2);
}

// Cancelling an insert on the bottom row brings back record 4 on that row with the window
// unchanged.
TEST_F(EditingFixture, CancelledInsertGoesBackToTheRecordItDisplaced) {
  people->MoveBy(3);  // id 4 on the bottom row of a full window
  people->Insert();
  EXPECT_EQ(link->ActiveRecord(), 3);
  people->Cancel();
  EXPECT_EQ(CurrentId(*people), 4);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4}));
  EXPECT_EQ(link->ActiveRecord(), 3);
  EXPECT_EQ(TableIds(*people), (Ids{1, 2, 3, 4, 5, 6}));
}

// Append puts the new record past the last one: row 3 is the new record and row 2 shows id 6.
// After Post the window ends on 7.
TEST_F(EditingFixture, AppendAddsAtTheEnd) {
  people->Append();
  EXPECT_EQ(people->State(), dsInsert);
  EXPECT_TRUE(people->Eof());
  EXPECT_EQ(link->RecordCount(), 4);
  EXPECT_EQ(link->ActiveRecord(), 3);
  EXPECT_EQ(link->RowText(2, people->FieldByName("id")), "6");
  people->FieldByName("id").SetAsInteger(7);
  people->Post();
  EXPECT_EQ(TableIds(*people), (Ids{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(CurrentId(*people), 7);
  EXPECT_EQ(link->WindowIds(), (Ids{4, 5, 6, 7}));

  // Append moves to the end even from the first record, so Cancel leaves the cursor on record 7,
  // not record 1.
  people->First();
  people->Append();
  people->Cancel();
  EXPECT_EQ(CurrentId(*people), 7);
  EXPECT_EQ(people->RecordCount(), 7);
}

// Edit on an empty data set starts an insert instead; Cancel empties it again with both Bof and
// Eof true.
TEST_F(EditingFixture, EmptyDataSetTakesAFirstRecordAndCanLoseItAgain) {
  auto empty = MakePeople(0);
  empty->Open();
  empty->Edit();  // nothing to edit: a new record instead
  EXPECT_EQ(empty->State(), dsInsert);
  EXPECT_FALSE(empty->IsEmpty());
  empty->Cancel();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Bof() && empty->Eof());

  empty->Insert();
  empty->FieldByName("id").SetAsInteger(1);
  empty->Post();
  EXPECT_EQ(empty->RecordCount(), 1);
  EXPECT_EQ(CurrentId(*empty), 1);
  EXPECT_FALSE(empty->Eof());
}

// Deleting record 3 moves to the next one, 4; deleting the last, 6, moves to the prior one, 5.
// Deleting 5 in edit state goes back to browse on 4, and three more deletes empty the table.
TEST_F(EditingFixture, DeleteMovesToTheNextOrThePriorRecord) {
  people->MoveBy(2);
  people->Delete();
  EXPECT_EQ(TableIds(*people), (Ids{1, 2, 4, 5, 6}));
  EXPECT_EQ(CurrentId(*people), 4);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 4, 5}));
  people->Last();
  people->Delete();
  EXPECT_EQ(CurrentId(*people), 5);
  people->Edit();
  people->Delete();  // deletes in edit state too
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(CurrentId(*people), 4);
  for (int i = 0; i < 3; ++i) people->Delete();
  EXPECT_TRUE(people->IsEmpty());
  EXPECT_TRUE(people->Bof() && people->Eof());
  // Delete on an empty data set throws, while Delete of an unposted new record only cancels it.
  EXPECT_THROW(people->Delete(), EDatabaseError);

  people->Insert();
  people->Delete();  // a new record is only cancelled
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_TRUE(people->IsEmpty());
}

// Errors carry the data set name before the message. Cancel in browse state does nothing, and a
// read-only field refuses a value even in edit state.
TEST_F(EditingFixture, FieldsCanOnlyBeSetInEditOrInsertState) {
  try {
    Name().SetAsString("x");
    FAIL() << "set a field in browse state";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "TzDbf2: Dataset not in edit or insert mode");
  }
  EXPECT_THROW(people->Post(), EDatabaseError);
  people->Cancel();  // nothing to cancel: no error
  people->Edit();
  Name().SetReadOnly(true);
  EXPECT_THROW(Name().SetAsString("x"), EDatabaseError);
}

// A read-only data set refuses all four changes, and state and window stay as they were.
TEST_F(EditingFixture, ReadOnlyDataSetRefusesChanges) {
  people->SetReadOnly(true);
  EXPECT_FALSE(people->CanModify());
  try {
    people->Edit();
    FAIL() << "edited a read-only data set";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "TzDbf2: Cannot modify a read-only dataset");
  }
  EXPECT_THROW(people->Insert(), EDatabaseError);
  EXPECT_THROW(people->Append(), EDatabaseError);
  EXPECT_THROW(people->Delete(), EDatabaseError);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4}));
}

// Moving away posts the modified record 1; an appended record with nothing set is dropped, and
// Prior goes from the end to record 5.
TEST_F(EditingFixture, MovingPostsAModifiedRecordAndCancelsAnUnmodifiedOne) {
  people->Edit();
  Name().SetAsString("Posted");
  people->Next();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(std::get<std::string>(people->Rows()[0].values[1]), "Posted");
  EXPECT_EQ(CurrentId(*people), 2);

  people->Append();
  people->Prior();  // nothing set: the new record disappears
  EXPECT_EQ(people->RecordCount(), 6);
  EXPECT_EQ(CurrentId(*people), 5);
}

// While editing, a larger buffer count neither refills the window nor moves the cursor or reads
// rows; the window grows to all six records only after Post.
TEST_F(EditingFixture, EditStateLeavesTheCursorAlone) {
  people->MoveBy(1);
  people->Edit();
  const int cursor = people->CursorRow();
  const int reads = people->Reads();
  link->SetBufferCount(8);  // a grid grows while a record is edited
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4}));
  Name().SetAsString("Edited");
  EXPECT_EQ(people->CursorRow(), cursor);
  EXPECT_EQ(people->Reads(), reads);
  people->Post();
  EXPECT_EQ(std::get<std::string>(people->Rows()[1].values[1]), "Edited");
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4, 5, 6}));
}

// An exception from BeforePost leaves the edit state and the edited value in place, with the
// stored row untouched; once the handler is removed the same Post stores it.
TEST_F(EditingFixture, RaisingBeforePostKeepsTheEdits) {
  people->BeforePost = [](TDataSet&) { throw EDatabaseError("not now"); };
  people->Edit();
  Name().SetAsString("Kept");
  EXPECT_THROW(people->Post(), EDatabaseError);
  EXPECT_EQ(people->State(), dsEdit);
  EXPECT_EQ(Name().AsString(), "Kept");
  EXPECT_EQ(std::get<std::string>(people->Rows()[0].values[1]), "Name 1");
  people->BeforePost = nullptr;
  people->Post();
  EXPECT_EQ(std::get<std::string>(people->Rows()[0].values[1]), "Kept");
}

// OnNewRecord runs between BeforeInsert and AfterInsert, and the default it sets does not mark the
// record modified.
TEST_F(EditingFixture, NewRecordEventsAndDefaults) {
  std::vector<std::string> order;
  people->BeforeInsert = [&](TDataSet&) { order.push_back("beforeInsert"); };
  people->OnNewRecord = [&](TDataSet& dataSet) {
    order.push_back("newRecord");
    dataSet.FieldByName("member").SetAsBoolean(true);
  };
  people->AfterInsert = [&](TDataSet&) { order.push_back("afterInsert"); };
  people->BeforeCancel = [&](TDataSet&) { order.push_back("beforeCancel"); };
  people->AfterCancel = [&](TDataSet&) { order.push_back("afterCancel"); };
  people->Insert();
  EXPECT_EQ(order,
            (std::vector<std::string>{"beforeInsert", "newRecord", "afterInsert"}));
  EXPECT_TRUE(people->FieldByName("member").AsBoolean());
  EXPECT_FALSE(people->Modified());  // defaults are not a change of the user
  people->Cancel();
  EXPECT_EQ(order.back(), "afterCancel");
}

// A failing OnNewRecord leaves no new record: browse state on record 2 with the window unchanged.
TEST_F(EditingFixture, FailingNewRecordHandlerLeavesNoNewRecord) {
  people->MoveBy(1);
  people->OnNewRecord = [](TDataSet&) { throw EDatabaseError("no defaults"); };
  EXPECT_THROW(people->Insert(), EDatabaseError);
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(CurrentId(*people), 2);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4}));
}

// Close throws away the pending edit; reopening starts in browse state on the stored "Name 1".
TEST_F(EditingFixture, ClosingDropsPendingEdits) {
  people->Edit();
  Name().SetAsString("Lost");
  people->Close();
  EXPECT_EQ(std::get<std::string>(people->Rows()[0].values[1]), "Name 1");
  people->Open();
  EXPECT_EQ(people->State(), dsBrowse);
  EXPECT_EQ(people->FieldByName("name").AsString(), "Name 1");
}

}  // namespace
