// velorin-db dump and count with --for: only the records for which the
// expression is true; a bad expression is the engine's error 351.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "tests/engine/expr/engine_table.h"
#include "tools/velorin_db/command.h"

namespace engine {
namespace {

using testing::MakeTable;
using testing::ScratchTables;

// Each test gets a fresh four-record table whose record 4 is deleted, so --live and DELETED() have
// something to drop.
class VelorinDbForTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = tables_.File("org.dbf");
    Engine engine;
    // Record 3's name starts with the single byte 0xC9. The dump test writes and expects that
    // letter as "\xC3\x89", so the tool is expected to convert between the two forms.
    MakeTable(engine, path_, {{"O_A_ID", 'C', 4, 0}, {"O_NAME_1", 'C', 12, 0}},
              {{{"O_A_ID", "B1"}, {"O_NAME_1", "Anna"}},
               {{"O_A_ID", "B2"}, {"O_NAME_1", "albert"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "\xC9lise"}},
               {{"O_A_ID", "B1"}, {"O_NAME_1", "Aart"}}});
    engine.GO(4);
    // Marks the record selected by GO(4), the last one.
    engine.DeleteRec();
  }

  int Run(const std::vector<std::string>& args) {
    // Both streams are emptied so that each call's output is checked on its own.
    out_.str("");
    err_.str("");
    return velorin_db::RunVelorinDb(args, out_, err_);
  }

  ScratchTables tables_;
  std::string path_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(VelorinDbForTest, DumpListsOnlyTheRecordsWhereTheConditionHolds) {
  ASSERT_EQ(Run({"dump", "--for", "UPPER(o_name_1)='A'", path_}), 0) << err_.str();
  // A leading "*" marks deleted record 4. The comparison matches Anna, albert and Aart by their
  // first letter after UPPER, but not record 3.
  EXPECT_EQ(out_.str(), "_DELETED,O_A_ID,O_NAME_1\n,B1,Anna\n,B2,albert\n*,B1,Aart\n");
  // --for is also accepted after the path.
  ASSERT_EQ(Run({"dump", path_, "--for", "o_name_1 = '\xC3\x89'"}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "_DELETED,O_A_ID,O_NAME_1\n,B1,\xC3\x89lise\n");
}

TEST_F(VelorinDbForTest, CountCountsOnlyTheRecordsWhereTheConditionHolds) {
  ASSERT_EQ(Run({"count", "--for", "o_a_id='B1'", path_}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "3\n");
  // --live drops deleted record 4, leaving records 1 and 3.
  ASSERT_EQ(Run({"count", "--live", "--for", "o_a_id='B1'", path_}), 0) << err_.str();
  EXPECT_EQ(out_.str(), "2\n");
  // Record 1 fails RECNO() > 1 and record 4 is deleted, leaving records 2 and 3.
  ASSERT_EQ(Run({"count", "--for", ".NOT. DELETED() .AND. RECNO() > 1", path_}), 0);
  EXPECT_EQ(out_.str(), "2\n");
  ASSERT_EQ(Run({"count", path_}), 0);
  EXPECT_EQ(out_.str(), "4\n");
}

TEST_F(VelorinDbForTest, BadExpressionsFailWithTheEngineText) {
  // A bad expression exits with 1 and writes nothing to the output stream.
  EXPECT_EQ(Run({"count", "--for", "o_a_id=", path_}), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_EQ(err_.str(),
            "velorin-db: Error # 351 (Undefined error)\nError in expression : Syntax error\n"
            "[o_a_id=]\n [AssignExpr]\n");
  EXPECT_EQ(Run({"dump", "--for", "o_name_1 + 1", path_}), 1);
  EXPECT_NE(err_.str().find("PARSER:Type mismatch in expression \"+\""), std::string::npos);
  // A character expression used as a condition is refused with 351 as well.
  EXPECT_EQ(Run({"dump", "--for", "o_name_1", path_}), 1);
  EXPECT_NE(err_.str().find("Error # 351"), std::string::npos);
  // A missing --for argument exits with 2, not 1.
  EXPECT_EQ(Run({"dump", path_, "--for"}), 2);
  EXPECT_NE(err_.str().find("--for needs an expression"), std::string::npos);
}

}  // namespace
}  // namespace engine
