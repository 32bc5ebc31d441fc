// Movement in natural order: top, bottom, SKIP, end flags, hidden deleted
// records and the while-condition scope.

#include <functional>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::BuildTable;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

// A condition from a function of the current record.
class Condition : public engine::ScopeCondition {
 public:
  explicit Condition(std::function<bool()> f) : f_(std::move(f)) {}
  bool Holds() override { return f_(); }

 private:
  std::function<bool()> f_;
};

class MovementTest : public ::testing::Test {
 protected:
  // Records 1..8 with the group letters below; 3 and 8 deleted.
  void SetUp() override {
    std::vector<std::string> recs = {" A1", " A2", "*A3", " B4", " B5", " B6", " C7", "*C8"};
    WriteBytes(dir_.File("m.dbf"), BuildTable(0x03, {{"G", 'C', 1}, {"N", 'C', 1}}, recs));
    eng_.USE(dir_.File("m.dbf"));
  }
  engine::WorkArea& area() { return eng_.CurrentArea(); }
  char Group() { return area().record()[1]; }
  std::vector<uint32_t> Forward() {
    std::vector<uint32_t> seen;
    eng_.GoTop();
    while (!eng_.dEOF()) {
      seen.push_back(eng_.RecNo());
      eng_.SKIP();
    }
    return seen;
  }
  std::vector<uint32_t> Backward() {
    std::vector<uint32_t> seen;
    eng_.GoBottom();
    while (!eng_.dBOF() && !eng_.dEOF()) {
      seen.push_back(eng_.RecNo());
      eng_.SKIP(-1);
    }
    return seen;
  }

  ScratchDir dir_;
  engine::Engine eng_;
};

TEST_F(MovementTest, NaturalOrderWithEndFlags) {
  EXPECT_EQ(Forward(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_TRUE(eng_.dEOF());
  EXPECT_EQ(eng_.RecNo(), 9u);
  EXPECT_EQ(area().record(), std::string(3, ' '));
  EXPECT_ENGINE_ERROR(eng_.SKIP(), 212, dir_.File("m.dbf") + " is past EOF [SKIP]");
  eng_.SKIP(-1);  // from end of file back to the last record
  EXPECT_EQ(eng_.RecNo(), 8u);
  eng_.GoTop();
  eng_.SKIP(-1);
  EXPECT_TRUE(eng_.dBOF());
  EXPECT_EQ(eng_.RecNo(), 1u);
  eng_.SKIP(3);
  EXPECT_EQ(eng_.RecNo(), 4u);
  eng_.SKIP(100);
  EXPECT_TRUE(eng_.dEOF());
  EXPECT_EQ(Backward(), (std::vector<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST_F(MovementTest, HiddenDeletedRecordsAreSkippedButCounted) {
  eng_.SetIgnoreDel(true);
  EXPECT_EQ(Forward(), (std::vector<uint32_t>{1, 2, 4, 5, 6, 7}));
  EXPECT_EQ(Backward(), (std::vector<uint32_t>{7, 6, 5, 4, 2, 1}));
  EXPECT_EQ(eng_.RecCount(), 8u);
  eng_.GO(3);  // GO reaches a deleted record all the same
  EXPECT_TRUE(eng_.Deleted());
}

TEST_F(MovementTest, AllRecordsHiddenIsAnEmptyScope) {
  auto& a = area();
  a.SetFilter(std::make_unique<Condition>([] { return false; }));
  eng_.GoTop();
  EXPECT_TRUE(eng_.dEOF());
  EXPECT_TRUE(eng_.dBOF());
  eng_.GoBottom();
  EXPECT_TRUE(eng_.dEOF());
  EXPECT_TRUE(eng_.dBOF());
}

TEST_F(MovementTest, WhileConditionLimitsToARunAroundTheCurrentRecord) {
  eng_.SetIgnoreDel(true);
  eng_.GO(5);
  area().SetWhileCondition(std::make_unique<Condition>([this] { return Group() == 'B'; }));
  EXPECT_EQ(Forward(), (std::vector<uint32_t>{4, 5, 6}));
  EXPECT_EQ(Backward(), (std::vector<uint32_t>{6, 5, 4}));
  // Backward past the scope's start: back on the first, beginning of file.
  eng_.GoTop();
  EXPECT_EQ(eng_.RecNo(), 4u);
  eng_.SKIP(-1);
  EXPECT_TRUE(eng_.dBOF());
  EXPECT_EQ(eng_.RecNo(), 4u);

  // A run of A records around record 2 skips the hidden record 3.
  area().SetWhileCondition(nullptr);
  eng_.GO(2);
  area().SetWhileCondition(std::make_unique<Condition>([this] { return Group() == 'A'; }));
  EXPECT_EQ(Forward(), (std::vector<uint32_t>{1, 2}));
  eng_.GoBottom();
  EXPECT_EQ(eng_.RecNo(), 2u);
}

TEST_F(MovementTest, WhileConditionFalseEverywhereNearbyGivesAnEmptyScope) {
  eng_.GO(1);
  area().SetWhileCondition(std::make_unique<Condition>([this] { return Group() == 'Z'; }));
  eng_.GoBottom();
  EXPECT_TRUE(eng_.dEOF());
  EXPECT_TRUE(eng_.dBOF());
}

}  // namespace
