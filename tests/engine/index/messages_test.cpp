// Messages that say what happened: a memo or index file that is a directory
// or a FIFO, more fields than a table holds, an unknown field in a tag key.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/dbf/dbf_test_support.h"
#include "tests/engine/index/small_peer_table.h"
#include "tools/velorin_db/command.h"

namespace {

using dbf_test::ScratchDir;

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The table lands in the scratch folder beside REF4.DBT and REF4.MDX, which the tests replace
    // with a directory or a FIFO.
    table_ = index_test::CopySmallPeerTable(dir_);
  }
  // Runs the command-line tool and returns its output and error text joined, so a message is found
  // wherever it is printed. The default status of 1 is the failing status these tests expect.
  std::string Said(const std::vector<std::string>& args, int expected_status = 1) {
    std::ostringstream out, err;
    EXPECT_EQ(velorin_db::RunVelorinDb(args, out, err), expected_status) << out.str() << err.str();
    return out.str() + err.str();
  }

  ScratchDir dir_;
  std::string table_;
};

TEST_F(MessagesTest, FilesThatAreNoRegularFilesAreNamedSo) {
  // A directory in place of the memo file must be reported by its full path when count opens the
  // table.
  std::filesystem::remove(dir_.File("REF4.DBT"));
  std::filesystem::create_directory(dir_.File("REF4.DBT"));
  EXPECT_NE(Said({"count", table_}).find(dir_.File("REF4.DBT") + " is a directory"),
            std::string::npos);
  // The real memo file is put back so that check gets past the memo and reaches the index.
  std::filesystem::remove(dir_.File("REF4.DBT"));
  std::filesystem::copy_file(std::string(VELORIN_SOURCE_DIR) + "/tests/fixtures/peer-mdx/small/REF4.DBT",
                             dir_.File("REF4.DBT"));

  std::filesystem::remove(dir_.File("REF4.MDX"));
  ASSERT_EQ(mkfifo(dir_.File("REF4.MDX").c_str(), 0600), 0);
  EXPECT_NE(Said({"check", table_}).find(dir_.File("REF4.MDX") + " is not a regular file"),
            std::string::npos);
}

TEST_F(MessagesTest, LimitsAndUnknownNamesAreSpelledOut) {
  {
    std::ofstream fields(dir_.File("fields.txt"));
    // One field past the limit: 256 one-character fields.
    for (int i = 1; i <= 256; ++i) fields << "F" << i << ",C,1,0\n";
  }
  const std::string created = Said({"create", dir_.File("wide.dbf"), dir_.File("fields.txt")});
  EXPECT_NE(created.find("256 fields, a table holds at most 255"), std::string::npos) << created;
  // The refused create must leave no table file behind.
  EXPECT_FALSE(std::filesystem::exists(dir_.File("wide.dbf")));

  std::ofstream(dir_.File("tags.txt")) << "BYNAME,F,F,UPPER(NAME)\n\nBAD,F,F,NOSUCH + NAME\n\n";
  const std::string reindexed = Said({"reindex", table_, dir_.File("tags.txt")});
  EXPECT_NE(reindexed.find("unknown field NOSUCH"), std::string::npos) << reindexed;
  EXPECT_NE(reindexed.find("(tag BAD, line 3)"), std::string::npos) << reindexed;
}

}  // namespace
