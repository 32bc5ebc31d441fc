// While-conditions on a real table: the scope is the run of records around
// the current one, in whatever order the area moves.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/workarea/record_order.h"
#include "engine/workarea/while_scope.h"
#include "tests/engine/expr/engine_table.h"

namespace engine {
namespace {

using testing::MakeTable;
using testing::ScratchTables;

// An order over a fixed list of record numbers, standing in for an index.
class ListOrder : public RecordOrder {
 public:
  // pos_ is the current place in records_. First, Last, Next and Prior move it and return the
  // record there.
  explicit ListOrder(std::vector<std::uint32_t> records) : records_(std::move(records)) {}
  std::uint32_t First() override { return At(pos_ = 0); }
  // On an empty list pos_ becomes -1, and At returns 0.
  std::uint32_t Last() override { return At(pos_ = static_cast<long>(records_.size()) - 1); }
  // Stepping past either end returns 0 from At, while pos_ keeps moving.
  std::uint32_t Next() override { return At(++pos_); }
  std::uint32_t Prior() override { return At(--pos_); }
  void SyncTo(std::uint32_t recno) override {
    const auto it = std::find(records_.begin(), records_.end(), recno);
    // A record not in the list leaves pos_ one past the end, so Prior then returns the last record
    // and Next returns 0.
    pos_ = it == records_.end() ? static_cast<long>(records_.size()) : it - records_.begin();
  }

 private:
  std::uint32_t At(long pos) const {
    return pos >= 0 && pos < static_cast<long>(records_.size()) ? records_[pos] : 0;
  }
  std::vector<std::uint32_t> records_;
  long pos_ = 0;
};

// Books of records 1 to 8 are B1 B1 B2 B2 B1 B2 B1 B1, so the B1 runs are 1–2, 5 and 7–8, and the
// B2 runs are 3–4 and 6.
class WhileScopeTest : public ::testing::Test {
 protected:
  // Book and name of records 1 to 8.
  void SetUp() override {
    MakeTable(engine_, tables_.File("org.dbf"),
              {{"O_A_ID", 'C', 10, 0}, {"O_NAME_1", 'C', 20, 0}},
              {{{"O_A_ID", "B1"}, {"O_NAME_1", "Anna"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "Bert"}},
               {{"O_A_ID", "B2"}, {"O_NAME_1", "Carl"}},
               {{"O_A_ID", "B2"}, {"O_NAME_1", "3M"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "Eva"}},
               {{"O_A_ID", "B2"}, {"O_NAME_1", "Fred"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "Ella"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "4 Seasons"}}});
  }

  WorkArea& area() { return engine_.CurrentArea(); }

  // The records a list shows: first of the scope, then forward to the end.
  std::vector<std::uint32_t> Listed() {
    std::vector<std::uint32_t> seen;
    area().GoTop();
    // Under a while-condition, GoTop goes to the first record of the scope and Eof is reached
    // after its last.
    while (!area().Eof()) {
      seen.push_back(area().RecNo());
      area().Skip(1);
    }
    return seen;
  }
  std::vector<std::uint32_t> ListedBackward() {
    std::vector<std::uint32_t> seen;
    area().GoBottom();
    // The Eof check ends the loop on an empty scope, where GoBottom leaves both flags set.
    while (!area().Bof() && !area().Eof()) {
      seen.push_back(area().RecNo());
      area().Skip(-1);
    }
    return seen;
  }
  bool Empty() { return area().Bof() && area().Eof(); }

  using Records = std::vector<std::uint32_t>;

  ScratchTables tables_;
  Engine engine_;
};

TEST_F(WhileScopeTest, ScopeIsTheRunAroundTheCurrentRecord) {
  area().Go(2);
  // Record 2 lies in the run 1–2, so the scope reaches back to 1 and stops before 3.
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_EQ(area().RecNo(), 2u);
  // The count walks the scope and then restores the position, as the next line checks.
  EXPECT_EQ(GetFilteredCount(area()), 2u);
  EXPECT_EQ(area().RecNo(), 2u);  // back where it was
  EXPECT_EQ(Listed(), (Records{1, 2}));
  EXPECT_EQ(ListedBackward(), (Records{2, 1}));

  area().GoTop();
  // Stepping back from the first record sets Bof but stays on record 1.
  area().Skip(-1);
  EXPECT_TRUE(area().Bof());
  EXPECT_FALSE(area().Eof());
  EXPECT_EQ(area().RecNo(), 1u);

  area().GoBottom();
  EXPECT_EQ(area().RecNo(), 2u);
  area().Skip(1);
  EXPECT_TRUE(area().Eof());
}

TEST_F(WhileScopeTest, CurrentRecordOutsideMovesToTheLastRecordOfTheNextRun) {
  area().Go(4);
  // Record 4 is B2. The next B1 run is record 5 alone, so the area moves there.
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_FALSE(area().Eof());
  EXPECT_EQ(area().RecNo(), 5u);
  EXPECT_EQ(Listed(), (Records{5}));

  area().Go(6);
  // From record 6 the next run is 7–8, and the area lands on the last record of it.
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_EQ(area().RecNo(), 8u);  // the run 7, 8 up to the end of the table
  EXPECT_EQ(GetFilteredCount(area()), 2u);
  EXPECT_EQ(Listed(), (Records{7, 8}));
}

TEST_F(WhileScopeTest, FalseForCurrentAndNextGivesAnEmptyScope) {
  // Records 1, 2, 5, 7 and 8 belong to B1, but neither 3 nor 4 does.
  area().Go(3);
  // Neither record 3 nor record 4 matches, so the scope is empty even though B1 records follow
  // from 5 onward.
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_TRUE(Empty());
  EXPECT_EQ(GetFilteredCount(area()), 0u);
  EXPECT_TRUE(Empty());
  area().GoTop();
  EXPECT_TRUE(Empty());
  area().GoBottom();
  EXPECT_TRUE(Empty());
}

TEST_F(WhileScopeTest, LastRecordOfTheTableNotMatchingGivesAnEmptyScope) {
  // Where a Find that found nothing leaves the area.
  area().Go(8);
  // Record 8 is B1 and no record follows it.
  SetWhileTo(area(), "o_a_id='B2'");
  EXPECT_TRUE(Empty());
  EXPECT_EQ(GetFilteredCount(area()), 0u);
}

TEST_F(WhileScopeTest, LetterAndDigitConditionsOfTheBrowser) {
  area().Go(7);
  // Eva (5) and Ella (7) start with "E", but record 6 lies between them, so only record 7's run
  // counts.
  SetWhileTo(area(), "o_a_id='B1' .AND. UPPER(o_name_1)=\"E\"");
  EXPECT_EQ(area().RecNo(), 7u);
  EXPECT_EQ(Listed(), (Records{7}));

  area().Go(4);
  // Record 4 ("3M") is between "Carl" and "Eva", so its run is itself alone.
  SetWhileTo(area(), "SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"");
  EXPECT_EQ(Listed(), (Records{4}));
  area().Go(8);
  SetWhileTo(area(), "o_a_id='B1' .AND. SubStr(o_name_1,1,1)>=\"0\" .AND. SubStr(o_name_1,1,1)<=\"9\"");
  EXPECT_EQ(Listed(), (Records{8}));
}

TEST_F(WhileScopeTest, BlankTextRemovesTheCondition) {
  area().Go(1);
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_EQ(GetFilteredCount(area()), 2u);
  // Text of only spaces clears the condition, and all 8 records count again.
  SetWhileTo(area(), "   ");
  EXPECT_EQ(area().while_condition(), nullptr);
  EXPECT_EQ(GetFilteredCount(area()), 8u);
  SetWhileTo(area(), "");
  EXPECT_EQ(Listed().size(), 8u);
}

TEST_F(WhileScopeTest, CompileErrorIsReportedAndLeavesNoCondition) {
  area().Go(1);
  SetWhileTo(area(), "o_a_id='B1'");
  try {
    // The failed compile removes the earlier B1 condition and also sets the engine's last error to
    // 351.
    SetWhileTo(area(), "o_a_id='B1' .AND.");
    ADD_FAILURE() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.number(), 351);
    EXPECT_EQ(error.detail(),
              "Error in expression : Syntax error\r\n[o_a_id='B1' .AND.]\r\n [AssignExpr]");
  }
  EXPECT_EQ(engine_.errors().LastErrorNumber(), 351);
  EXPECT_EQ(area().while_condition(), nullptr);
  EXPECT_EQ(Listed().size(), 8u);

  try {
    // A character expression without a comparison is refused with 351 as well.
    SetWhileTo(area(), "o_name_1");
    ADD_FAILURE() << "no error";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.number(), 351);
  }
}

TEST_F(WhileScopeTest, HiddenDeletedRecordsDoNotEndTheScope) {
  area().Go(6);
  // Record 6 is deleted and then hidden, so the runs 5 and 7–8 join into one scope.
  area().DeleteRec();
  area().SetIgnoreDel(true);
  area().Go(5);
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_EQ(area().RecNo(), 5u);
  EXPECT_EQ(Listed(), (Records{5, 7, 8}));
  EXPECT_EQ(GetFilteredCount(area()), 3u);
}

TEST_F(WhileScopeTest, ScopeFollowsTheOrderOfTheArea) {
  // An order by book: 1 2 5 7 8 (B1) then 3 4 6 (B2).
  area().SetOrder(std::make_unique<ListOrder>(Records{1, 2, 5, 7, 8, 3, 4, 6}));
  area().Go(5);
  SetWhileTo(area(), "o_a_id='B1'");
  EXPECT_EQ(Listed(), (Records{1, 2, 5, 7, 8}));
  EXPECT_EQ(ListedBackward(), (Records{8, 7, 5, 2, 1}));
  EXPECT_EQ(GetFilteredCount(area()), 5u);

  area().Go(4);
  SetWhileTo(area(), "o_a_id='B2'");
  EXPECT_EQ(Listed(), (Records{3, 4, 6}));

  // Positioned on the last B1 record, a B2 condition finds the run after it.
  area().Go(8);
  SetWhileTo(area(), "o_a_id='B2'");
  // Record 8 is last of B1 in the order. The next entry is 3 (B2), and the area lands on 6, the
  // end of that run.
  EXPECT_EQ(area().RecNo(), 6u);
  EXPECT_EQ(Listed(), (Records{3, 4, 6}));
}

}  // namespace
}  // namespace engine
