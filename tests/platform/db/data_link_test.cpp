// The window of records a data link sees, and how links follow their source.

#include <gtest/gtest.h>

#include "platform/db/database_error.h"
#include "tests/platform/db/test_support.h"

namespace {

using Ids = std::vector<int>;

// Owns a data set of people, a data source on it and a recording link; SetUpPeople attaches the
// link before the data set opens, so opening is what makes the link active.
struct LinkFixture : ::testing::Test {
  void SetUpPeople(int rows, int linkBuffers) {
    people = MakePeople(rows);
    source = std::make_unique<TDataSource>(people.get());
    link = std::make_unique<RecordingLink>(log);
    // The buffer count is set before the link is attached, so the data set sizes its buffers from
    // the start.
    link->SetBufferCount(linkBuffers);
    link->SetDataSource(source.get());
    people->Open();
  }

  // The link goes first, then the source, then the data set that both point to.
  void TearDown() override {
    link.reset();
    source.reset();
    people.reset();
  }

  EventLog log;
  std::unique_ptr<MemoryDataSet> people;
  std::unique_ptr<TDataSource> source;
  std::unique_ptr<RecordingLink> link;
};

TEST_F(LinkFixture, WindowOfFiveFollowsScrollingAcrossBothEnds) {
  SetUpPeople(10, 5);
  EXPECT_EQ(people->BufferCount(), 5);
  ASSERT_TRUE(link->Active());
  // Five buffers over ten records: the window starts on records 1 to 5 with the cursor on row 0.
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4, 5}));
  EXPECT_EQ(link->ActiveRecord(), 0);

  struct Step {
    const char* what;
    int distance;  // 0 First, 100 Last
    Ids window;
    int activeRow;
    std::vector<int> scrolls;  // distances reported to DataSetScrolled
  };
  // Traces from the top: moving 4 stays inside (distance 0, row 4); each step past the bottom
  // shifts the window by that many rows; past the end nothing moves and nothing is reported; "far
  // up" from 5..9 can only go back to record 1, reported as -4; Last and First report no scroll
  // distance.
  const Step steps[] = {
      {"down inside", 4, {1, 2, 3, 4, 5}, 4, {0}},
      {"one past bottom", 1, {2, 3, 4, 5, 6}, 4, {1}},
      {"three more", 3, {5, 6, 7, 8, 9}, 4, {3}},
      {"to the end", 1, {6, 7, 8, 9, 10}, 4, {1}},
      {"past the end", 1, {6, 7, 8, 9, 10}, 4, {}},
      {"up inside", -4, {6, 7, 8, 9, 10}, 0, {0}},
      {"one past top", -1, {5, 6, 7, 8, 9}, 0, {-1}},
      {"far up", -10, {1, 2, 3, 4, 5}, 0, {-4}},
      {"last", 100, {6, 7, 8, 9, 10}, 4, {}},
      {"first", 0, {1, 2, 3, 4, 5}, 0, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // Cleared per step so each expectation sees only the distances of that move.
    link->distances.clear();
    if (step.distance == 0) {
      people->First();
    } else if (step.distance == 100) {
      people->Last();
    } else {
      people->MoveBy(step.distance);
    }
    EXPECT_EQ(link->WindowIds(), step.window);
    EXPECT_EQ(link->ActiveRecord(), step.activeRow);
    // The link's record count is the number of rows in its window, not the table size.
    EXPECT_EQ(link->RecordCount(), static_cast<int>(step.window.size()));
    EXPECT_EQ(link->distances, step.scrolls);
  }
}

// Three records in five buffers: the window holds all of them and never shifts; Next on the last
// row keeps the active row at 2.
TEST_F(LinkFixture, TableSmallerThanTheWindow) {
  SetUpPeople(3, 5);
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3}));
  people->Last();
  EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3}));
  EXPECT_EQ(link->ActiveRecord(), 2);
  people->Next();
  EXPECT_EQ(link->ActiveRecord(), 2);
  people->First();
  EXPECT_EQ(link->ActiveRecord(), 0);
}

// An empty open table still leaves the link active, with no rows; reading row 0 throws.
TEST_F(LinkFixture, EmptyTableGivesAnEmptyWindow) {
  SetUpPeople(0, 5);
  EXPECT_TRUE(link->Active());
  EXPECT_EQ(link->RecordCount(), 0);
  EXPECT_EQ(link->ActiveRecord(), 0);
  EXPECT_THROW(link->RowValue(0, people->FieldByName("id")), EDatabaseError);
}

// A bookmark jump puts record 6 on the middle row, window 4..8; MoveBy(3) then reaches record 9,
// which shifts the window by one to 5..9.
TEST_F(LinkFixture, GotoBookmarkCentresTheRecord) {
  SetUpPeople(10, 5);
  people->MoveBy(5);
  TBookmark sixth = people->GetBookmark();
  people->First();
  people->GotoBookmark(sixth);
  EXPECT_EQ(link->WindowIds(), (Ids{4, 5, 6, 7, 8}));
  EXPECT_EQ(link->ActiveRecord(), 2);
  people->MoveBy(3);  // the tenth record is the last one
  EXPECT_EQ(link->WindowIds(), (Ids{5, 6, 7, 8, 9}));
}

// Resync rebuilds the buffers without moving the window: record 7 stays on row 4.
TEST_F(LinkFixture, ResyncKeepsTheCurrentRow) {
  SetUpPeople(10, 5);
  people->MoveBy(6);  // window 3..7, current 7 on the bottom row
  ASSERT_EQ(link->WindowIds(), (Ids{3, 4, 5, 6, 7}));
  people->Resync();
  EXPECT_EQ(link->WindowIds(), (Ids{3, 4, 5, 6, 7}));
  EXPECT_EQ(link->ActiveRecord(), 4);
}

// The data set keeps five buffers for the larger link; the three-row link moves its window only
// when the current record leaves it: record 4 gives 2..4, back to record 2 gives row 0 of the same
// window.
TEST_F(LinkFixture, SmallerLinkSeesItsOwnWindowInsideTheBuffers) {
  SetUpPeople(10, 5);
  EventLog smallLog;
  RecordingLink small(smallLog, "small");
  small.SetBufferCount(3);
  small.SetDataSource(source.get());
  EXPECT_EQ(people->BufferCount(), 5);
  EXPECT_EQ(small.WindowIds(), (Ids{1, 2, 3}));
  people->MoveBy(3);
  EXPECT_EQ(small.WindowIds(), (Ids{2, 3, 4}));
  EXPECT_EQ(small.ActiveRecord(), 2);
  people->MoveBy(-2);
  EXPECT_EQ(small.WindowIds(), (Ids{2, 3, 4}));
  EXPECT_EQ(small.ActiveRecord(), 0);
  people->Last();
  EXPECT_EQ(small.WindowIds(), (Ids{8, 9, 10}));
  EXPECT_EQ(small.ActiveRecord(), 2);
}

// A link of eight raises the data set's buffer count to 8 while the first link keeps its own five
// rows; after MoveBy(10) the current record 13 is the bottom row of both windows.
TEST_F(LinkFixture, BufferCountFollowsTheLargestLink) {
  SetUpPeople(20, 5);
  people->MoveBy(2);
  {
    EventLog bigLog;
    RecordingLink big(bigLog, "big");
    big.SetBufferCount(8);
    big.SetDataSource(source.get());
    EXPECT_EQ(people->BufferCount(), 8);
    EXPECT_EQ(big.WindowIds(), (Ids{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(link->WindowIds(), (Ids{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.Count("link:dataset"), 1);  // the other link heard of it
    people->MoveBy(10);
    EXPECT_EQ(big.WindowIds(), (Ids{6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(link->WindowIds(), (Ids{9, 10, 11, 12, 13}));
  }
  // The big link is gone: the buffers shrink around the current record.
  EXPECT_EQ(people->BufferCount(), 5);
  EXPECT_EQ(CurrentId(*people), 13);
  EXPECT_EQ(link->WindowIds(), (Ids{9, 10, 11, 12, 13}));
  // Shrinking to 2 keeps the current record on the last row: 12, 13.
  link->SetBufferCount(2);
  EXPECT_EQ(people->BufferCount(), 2);
  EXPECT_EQ(link->WindowIds(), (Ids{12, 13}));
  link->SetBufferCount(6);
  // Growing to 6 fills after the current record, since records follow it, leaving it on row 1.
  EXPECT_EQ(link->WindowIds(), (Ids{12, 13, 14, 15, 16, 17}));
  EXPECT_EQ(link->ActiveRecord(), 1);
}

// At the end of the table there is nothing after the current record, so growing from 2 to 4 adds
// records before it: 7..10, current on row 3.
TEST_F(LinkFixture, GrowingAtTheEndShowsRecordsBefore) {
  SetUpPeople(10, 2);
  people->Last();
  EXPECT_EQ(link->WindowIds(), (Ids{9, 10}));
  link->SetBufferCount(4);
  EXPECT_EQ(link->WindowIds(), (Ids{7, 8, 9, 10}));
  EXPECT_EQ(link->ActiveRecord(), 3);
}

// Rows are read by window position: row 2 is record 3 and row 3 is record 4, whose bookmark leads
// back to id 4; rows outside 0..4 and a field of another data set throw.
TEST_F(LinkFixture, RowsReadTextAndBookmarks) {
  SetUpPeople(10, 5);
  TField& name = people->FieldByName("name");
  TField& amount = people->FieldByName("amount");
  EXPECT_EQ(link->RowText(2, name), "Name 3");
  EXPECT_EQ(link->RowText(2, amount), "4.50");
  EXPECT_EQ(std::get<double>(link->RowValue(3, amount)), 6.0);
  const TBookmark fourth = link->RowBookmark(3);
  people->GotoBookmark(fourth);
  EXPECT_EQ(CurrentId(*people), 4);
  EXPECT_THROW(link->RowText(5, name), EDatabaseError);
  EXPECT_THROW(link->RowText(-1, name), EDatabaseError);

  auto others = MakePeople(2);
  others->Open();
  EXPECT_THROW(link->RowText(0, others->FieldByName("name")), EDatabaseError);
}

// Disabling the source makes the link inactive and silent, so the Next is not reported; enabling
// it again shows the moved record on row 1. The four active events are open, disable, enable and
// close.
TEST_F(LinkFixture, LinkIsActiveOnlyWithAnEnabledSourceOnAnOpenDataSet) {
  SetUpPeople(4, 3);
  EXPECT_EQ(log.Count("link:active"), 1);
  source->SetEnabled(false);
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(link->RecordCount(), 0);
  people->Next();
  EXPECT_EQ(log.Count("link:scrolled"), 0);
  source->SetEnabled(true);
  EXPECT_TRUE(link->Active());
  EXPECT_EQ(link->ActiveRecord(), 1);
  people->Close();
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(log.Count("link:active"), 4);
  link->SetDataSource(nullptr);
  EXPECT_EQ(link->DataSet(), nullptr);
}

// Dropping the source detaches the link and leaves the data set with one buffer; dropping the data
// set then clears second.DataSet(), and the link is destroyed last without touching either.
TEST(DataLinkLifetime, PartsMayBeDestroyedInAnyOrder) {
  EventLog log;
  auto people = MakePeople(5);
  auto source = std::make_unique<TDataSource>(people.get());
  auto link = std::make_unique<RecordingLink>(log);
  link->SetBufferCount(3);
  link->SetDataSource(source.get());
  people->Open();

  source.reset();  // the link loses its source
  EXPECT_FALSE(link->Active());
  EXPECT_EQ(link->DataSource(), nullptr);
  EXPECT_EQ(people->BufferCount(), 1);
  people->Next();

  TDataSource second(people.get());
  link->SetDataSource(&second);
  EXPECT_TRUE(link->Active());
  people.reset();  // the data set goes first
  EXPECT_EQ(second.DataSet(), nullptr);
  EXPECT_FALSE(link->Active());
  link.reset();
}

}  // namespace
