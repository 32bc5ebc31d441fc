// Moving through a data set: ends, empty data sets, bookmarks, searching.

#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "tests/platform/db/test_support.h"

namespace {

// Opening a 10-row data set puts it in browse mode on the first record, with Bof set and Eof
// clear. MakePeople gives row n id n, so the first id is 1.
TEST(DataSetNavigation, MovesThroughRecordsAndStopsAtBothEnds) {
  auto people = MakePeople(10);
  people->Open();
  ASSERT_EQ(people->State(), dsBrowse);
  EXPECT_TRUE(people->Bof());
  EXPECT_FALSE(people->Eof());
  EXPECT_EQ(CurrentId(*people), 1);
  EXPECT_EQ(people->RecordCount(), 10);

  // Each step is one move with its expected result. RecNo is compared with the id because rows are
  // never removed in this test, so record n has id n.
  struct Step {
    const char* what;
    int distance;  // 0 means First, 100 Last
    int moved;
    int id;
    bool bof;
    bool eof;
  };
  // Trace for "back too far": from id 9, moving by -20 can only go back 8 records, to id 1, so
  // MoveBy returns -8 and Bof turns on. At either end a further move returns 0 and keeps the
  // record. "last" ends with Eof set and "first" with Bof set.
  const Step steps[] = {
      {"next", 1, 1, 2, false, false},
      {"by 7", 7, 7, 9, false, false},
      {"next to last", 1, 1, 10, false, false},
      {"next past end", 1, 0, 10, false, true},
      {"next at eof", 1, 0, 10, false, true},
      {"prior", -1, -1, 9, false, false},
      {"back too far", -20, -8, 1, true, false},
      {"prior at bof", -1, 0, 1, true, false},
      {"last", 100, 0, 10, false, true},
      {"first", 0, 0, 1, true, false},
      {"by 3", 3, 3, 4, false, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    int moved = 0;
    // The distances 0 and 100 stand for First and Last. Neither returns a distance, so moved stays
    // 0 for them.
    if (step.distance == 0) {
      people->First();
    } else if (step.distance == 100) {
      people->Last();
    } else {
      moved = people->MoveBy(step.distance);
    }
    EXPECT_EQ(moved, step.moved);
    EXPECT_EQ(CurrentId(*people), step.id);
    EXPECT_EQ(people->RecNo(), step.id);
    EXPECT_EQ(people->Bof(), step.bof);
    EXPECT_EQ(people->Eof(), step.eof);
  }
}

// With one record, Next only sets Eof and Prior only sets Bof, and the record stays current
// throughout. Last sets Eof but clears Bof.
TEST(DataSetNavigation, SingleRecordIsBothFirstAndLast) {
  auto people = MakePeople(1);
  people->Open();
  people->Next();
  EXPECT_TRUE(people->Eof());
  EXPECT_EQ(CurrentId(*people), 1);
  people->Prior();
  EXPECT_TRUE(people->Bof());
  people->Last();
  EXPECT_TRUE(people->Eof());
  EXPECT_FALSE(people->Bof());
  EXPECT_EQ(CurrentId(*people), 1);
}

// An empty data set has both end flags set and RecNo -1. Its fields read as null with empty text.
// Every move returns 0, the bookmark is empty, Delete throws and Resync leaves it empty.
TEST(DataSetNavigation, EmptyDataSetHasNoRecordAndBothEndFlags) {
  auto people = MakePeople(0);
  people->Open();
  EXPECT_TRUE(people->IsEmpty());
  EXPECT_TRUE(people->Bof());
  EXPECT_TRUE(people->Eof());
  EXPECT_EQ(people->RecordCount(), 0);
  EXPECT_EQ(people->RecNo(), -1);
  TField& name = people->FieldByName("name");
  EXPECT_TRUE(name.IsNull());
  EXPECT_EQ(name.AsString(), "");
  EXPECT_EQ(name.DisplayText(), "");
  EXPECT_EQ(people->MoveBy(1), 0);
  EXPECT_EQ(people->MoveBy(-1), 0);
  people->First();
  people->Last();
  EXPECT_TRUE(people->Bof());
  EXPECT_TRUE(people->Eof());
  EXPECT_TRUE(people->GetBookmark().empty());
  EXPECT_THROW(people->Delete(), EDatabaseError);
  people->Resync();
  EXPECT_TRUE(people->IsEmpty());
}

// While closed the data set has no fields, and cursor operations throw with the data set's name as
// a prefix. IsEmpty answers true instead of throwing. Opening or closing twice changes nothing.
// Reopening starts again at id 1, not at id 3 where the cursor stood before Close.
TEST(DataSetNavigation, ClosedDataSetRefusesWork) {
  auto people = MakePeople(3, "TzDbf2");
  EXPECT_FALSE(people->Active());
  EXPECT_EQ(people->FieldCount(), 0);
  try {
    people->Next();
    FAIL() << "Next on a closed data set";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(),
                 "TzDbf2: Cannot perform this operation on a closed dataset");
  }
  EXPECT_THROW(people->RecordCount(), EDatabaseError);
  EXPECT_THROW(people->Edit(), EDatabaseError);
  EXPECT_THROW(people->Resync(), EDatabaseError);
  EXPECT_TRUE(people->IsEmpty());

  people->Open();
  people->Open();  // a second open changes nothing
  people->MoveBy(2);
  EXPECT_EQ(CurrentId(*people), 3);
  people->Close();
  people->Close();
  EXPECT_EQ(people->FieldCount(), 0);
  people->SetActive(true);
  EXPECT_EQ(CurrentId(*people), 1);
}

// The link asks for a window of 5 buffers. Reads is sampled after Open, so the filling reads are
// excluded. Moving 4 forward and back stays inside the window and costs no GetRecord read. Moving
// 5 from id 1 reaches id 6, one past the window, and costs exactly one read.
TEST(DataSetNavigation, MovingInsideTheWindowReadsNothing) {
  auto people = MakePeople(20);
  EventLog log;
  TDataSource source(people.get());
  RecordingLink link(log);
  link.SetBufferCount(5);
  link.SetDataSource(&source);
  people->Open();
  const int reads = people->Reads();
  people->MoveBy(4);
  EXPECT_EQ(people->Reads(), reads);
  people->MoveBy(-4);
  EXPECT_EQ(people->Reads(), reads);
  people->MoveBy(5);  // one past the window: one record read
  EXPECT_EQ(people->Reads(), reads + 1);
}

// From id 1, MoveBy(2) lands on id 3 and MoveBy(4) then on id 7. CompareBookmarks orders bookmarks
// by position. An empty bookmark sorts before any other, and two empty ones compare equal.
// FreeBookmark empties its argument, and going to an empty bookmark does nothing.
TEST(DataSetBookmarks, RoundTripCompareAndFree) {
  auto people = MakePeople(10);
  people->Open();
  people->MoveBy(2);
  TBookmark third = people->GetBookmark();
  people->MoveBy(4);
  TBookmark seventh = people->GetBookmark();
  ASSERT_FALSE(third.empty());
  EXPECT_TRUE(people->BookmarkValid(third));

  people->First();
  people->GotoBookmark(seventh);
  EXPECT_EQ(CurrentId(*people), 7);
  EXPECT_FALSE(people->Bof());
  EXPECT_FALSE(people->Eof());
  people->GotoBookmark(third);
  EXPECT_EQ(CurrentId(*people), 3);

  EXPECT_LT(people->CompareBookmarks(third, seventh), 0);
  EXPECT_GT(people->CompareBookmarks(seventh, third), 0);
  EXPECT_EQ(people->CompareBookmarks(third, people->GetBookmark()), 0);
  EXPECT_LT(people->CompareBookmarks(TBookmark{}, third), 0);
  EXPECT_EQ(people->CompareBookmarks(TBookmark{}, TBookmark{}), 0);

  people->FreeBookmark(seventh);
  EXPECT_TRUE(seventh.empty());
  people->GotoBookmark(seventh);  // empty: nothing happens
  EXPECT_EQ(CurrentId(*people), 3);
}

// The bookmark of id 4 outlives its row. Going to it afterwards throws "Record not found",
// prefixed with the data set's name.
TEST(DataSetBookmarks, GoneRecordIsNotFound) {
  auto people = MakePeople(5, "TzDbf3");
  people->Open();
  people->MoveBy(3);
  TBookmark fourth = people->GetBookmark();
  people->First();
  people->RemoveRowById(4);
  try {
    people->GotoBookmark(fourth);
    FAIL() << "went to a removed record";
  } catch (const EDatabaseError& error) {
    EXPECT_STREQ(error.what(), "TzDbf3: Record not found");
  }
}

// A record being appended has no bookmark yet. After Cancel the cursor is back on a stored record,
// which has one.
TEST(DataSetBookmarks, NewRecordHasNoBookmark) {
  auto people = MakePeople(3);
  people->Open();
  people->Append();
  EXPECT_TRUE(people->GetBookmark().empty());
  people->Cancel();
  EXPECT_FALSE(people->GetBookmark().empty());
}

// Removing the current id 3 and resyncing falls forward to id 4. Removing the last id 5 while on
// it falls back to the new last, id 4. Once every row is gone, Refresh leaves the set empty with
// both end flags set.
TEST(DataSetNavigation, ResyncFallsBackWhenTheCurrentRecordIsGone) {
  auto people = MakePeople(5);
  people->Open();
  people->MoveBy(2);
  people->RemoveRowById(3);  // another user deleted the current record
  people->UpdateCursorPos();
  people->Resync();
  EXPECT_EQ(CurrentId(*people), 4);

  people->Last();
  people->RemoveRowById(5);
  people->CursorPosChanged();
  people->UpdateCursorPos();
  people->Resync();
  EXPECT_EQ(CurrentId(*people), 4);

  for (int id : {1, 2, 4}) people->RemoveRowById(id);
  people->Refresh();
  EXPECT_TRUE(people->IsEmpty());
  EXPECT_TRUE(people->Bof());
  EXPECT_TRUE(people->Eof());
}

// SetRecNo moves both forward and backward, and record n has id n.
TEST(DataSetNavigation, SetRecNoMovesToThatRecord) {
  auto people = MakePeople(8);
  people->Open();
  people->SetRecNo(6);
  EXPECT_EQ(CurrentId(*people), 6);
  people->SetRecNo(2);
  EXPECT_EQ(CurrentId(*people), 2);
}

// A successful Locate fires, in order, BeforeScroll, one whole-record change on the source, and
// AfterScroll. A failed Locate fires nothing and keeps the record. Field names match regardless of
// case. ';' joins several fields, with one value per field in order. The string "4" matches the
// integer id 4. member is true for even ids, so false with id 4 finds nothing. A field-count
// mismatch or an unknown field throws.
TEST(DataSetSearch, LocateFindsAndMovesOrLeavesEverythingAlone) {
  auto people = MakePeople(10);
  people->Open();
  EventLog log;
  LogScrolls(*people, log);
  TDataSource source(people.get());
  LogDataChanges(source, log, "src");

  EXPECT_TRUE(people->Locate("name", {std::string("Name 7")}));
  EXPECT_EQ(CurrentId(*people), 7);
  EXPECT_EQ(log.entries,
            (std::vector<std::string>{"before", "src:change", "after"}));

  log.Clear();
  EXPECT_FALSE(people->Locate("name", {std::string("Nobody")}));
  EXPECT_EQ(CurrentId(*people), 7);
  EXPECT_TRUE(log.entries.empty());
  people->Next();  // the window still works after the walk
  EXPECT_EQ(CurrentId(*people), 8);

  EXPECT_TRUE(people->Locate("NAME", {std::string("name 1")},
                             loCaseInsensitive));
  EXPECT_EQ(CurrentId(*people), 1);
  EXPECT_TRUE(people->Locate("name", {std::string("Name 1")}, loPartialKey));
  EXPECT_EQ(CurrentId(*people), 1);
  EXPECT_TRUE(people->Locate("member;id", {true, std::string("4")}));
  EXPECT_EQ(CurrentId(*people), 4);
  EXPECT_FALSE(people->Locate("member;id", {false, std::int32_t{4}}));
  EXPECT_THROW(people->Locate("id;name", {std::int32_t{1}}), EDatabaseError);
  EXPECT_THROW(people->Locate("nothing", {std::int32_t{1}}), EDatabaseError);
}

// Lookup answers from another record without moving the cursor. It returns null when no record
// matches. The cursor stays on id 5, reached by MoveBy(4) from id 1, and no data-change event is
// logged.
TEST(DataSetSearch, LookupReadsWithoutMoving) {
  auto people = MakePeople(10);
  people->Open();
  people->MoveBy(4);
  EventLog log;
  TDataSource source(people.get());
  LogDataChanges(source, log, "src");
  const TFieldValue name = people->Lookup("id", {std::int32_t{9}}, "name");
  EXPECT_EQ(std::get<std::string>(name), "Name 9");
  EXPECT_TRUE(IsNullValue(people->Lookup("id", {std::int32_t{99}}, "name")));
  EXPECT_EQ(CurrentId(*people), 5);
  EXPECT_TRUE(log.entries.empty());
  people->Next();
  EXPECT_EQ(CurrentId(*people), 6);
}

}  // namespace
