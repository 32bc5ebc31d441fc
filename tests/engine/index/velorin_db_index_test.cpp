// velorin-db's index commands on a copy of the reference tables: tags,
// check (also of damaged files), reindex, and dump/count in a tag's order
// from a seek while a condition holds.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/engine/dbf/dbf_test_support.h"
#include "tests/engine/index/small_peer_table.h"
#include "tools/velorin_db/command.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

// Status 0 is success and 1 a command that failed or found faults, as check and reindex show
// below; 2 is what a command line that ends too early gives, as with `--seek` taking the table
// path as its value.
struct Result {
  int status;
  std::string out;
  std::string err;
};

// SetUp gives each test its own copy of REF4.DBF, .DBT and .MDX, so tests that damage or rebuild
// the index start from the same sound files.
class VelorinDbIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = index_test::CopySmallPeerTable(dir_);
  }
  // Runs the tool in this process with string streams in place of stdout and stderr, so output can
  // be compared exactly and no child process is needed.
  Result Run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = velorin_db::RunVelorinDb(args, out, err);
    return {status, out.str(), err.str()};
  }
  // getline drops each newline, so the last line gives no trailing empty entry, but blank lines
  // inside stay as "" entries, which the two-line tag form needs.
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  ScratchDir dir_;
  std::string table_;
};

// Each tag is a key line followed by its FOR line; none of these four tags has a FOR condition, so
// every second line is empty.
TEST_F(VelorinDbIndexTest, TagsListsTheTwoLineForm) {
  Result r = Run({"tags", table_});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"UNAME,F,F,UPPER(NAME)", "",
                                                    "CITYNAME,F,F,UPPER(CITY+NAME)", "",
                                                    "AMOUNT,F,F,AMOUNT", "", "BORN,F,F,BORN", ""}));
}

TEST_F(VelorinDbIndexTest, CheckPassesASoundIndexAndNamesEveryFault) {
  Result good = Run({"check", table_});
  EXPECT_EQ(good.status, 0) << good.out;
  EXPECT_EQ(good.out, "ok: 4 tags, 20 records\n");

  // UNAME's single leaf is block 6: a count beyond its 28 keys, then a
  // record number outside the table and a key out of order.
  std::vector<std::uint8_t> sound = ReadBytes(dir_.File("REF4.MDX"));
  // Block 6 starts at byte 6 * 512 = 3072; its first 32-bit word is the key count, and items start
  // 8 bytes in.
  std::vector<std::uint8_t> b = sound;
  dbf_test::PutU32(b, 6 * 512, 40);
  WriteBytes(dir_.File("REF4.MDX"), b);
  Result count = Run({"check", table_});
  EXPECT_EQ(count.status, 1);
  EXPECT_NE(count.out.find("Tag UNAME: block 6 holds 40 keys, more than the 28 that fit"),
            std::string::npos) << count.out;

  // Items here lie 36 bytes apart, each a record number followed by the key, so 3072 + 8 + 36 + 4
  // = 3120 is the first key byte of item 2, turning "NAME" into "ZAME".
  b = sound;
  dbf_test::PutU32(b, 6 * 512 + 8, 999);       // item 1: record 999
  b[6 * 512 + 8 + 36 + 4] = 'Z';               // item 2: key "ZAME ..."
  WriteBytes(dir_.File("REF4.MDX"), b);
  Result items = Run({"check", table_});
  EXPECT_EQ(items.status, 1);
  std::vector<std::string> lines = Lines(items.out);
  auto has = [&](const std::string& text) {
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("Tag UNAME: block 6 item 1: record number 999 outside the table")) << items.out;
  // Overwriting item 1's record number takes away record 1's only entry, so the contents check
  // also reports that record as missing.
  EXPECT_TRUE(has("Tag UNAME: record 1 has no item")) << items.out;
  // Item 2's key now starts with 'Z', so the unchanged item 3 sorts before it and is reported out
  // of order.
  EXPECT_TRUE(has("Tag UNAME: block 6 item 3: key \"NAME 023757\" comes after \"ZAME 015838\""))
      << items.out;

  b = sound;
  // Block 4 holds UNAME's tag header, whose first word is the root block; 5000 lies past the end
  // of the file.
  dbf_test::PutU32(b, 4 * 512, 5000);  // UNAME's tag header: root far outside
  WriteBytes(dir_.File("REF4.MDX"), b);
  Result root = Run({"check", table_});
  EXPECT_EQ(root.status, 1);
  EXPECT_NE(root.out.find("222"), std::string::npos) << root.out;
}

// Only the node count in block 6 is damaged and the tag headers stay sound, so a reindex without a
// list rebuilds all four tags from those headers.
TEST_F(VelorinDbIndexTest, ReindexFromTheFileOrFromATagList) {
  std::vector<std::uint8_t> b = ReadBytes(dir_.File("REF4.MDX"));
  dbf_test::PutU32(b, 6 * 512, 40);  // damaged nodes, sound headers
  WriteBytes(dir_.File("REF4.MDX"), b);
  Result r = Run({"reindex", table_});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "reindexed: 4 tags, 20 records\n");
  EXPECT_EQ(Run({"check", table_}).status, 0);

  // CRLF line ends are accepted; SOME's FOR line ACTIVE limits that tag, so a count in its order
  // gives 10 of the 20 records.
  std::ofstream(dir_.File("tags.txt")) << "DOWN,T,F,UPPER(NAME)\r\n\r\nSOME,F,F,CITY\r\nACTIVE\r\n";
  r = Run({"reindex", table_, dir_.File("tags.txt")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(Run({"tags", table_}).out),
            (std::vector<std::string>{"DOWN,T,F,UPPER(NAME)", "", "SOME,F,F,CITY", "ACTIVE"}));
  EXPECT_EQ(Run({"check", table_}).status, 0);
  EXPECT_EQ(Run({"count", "--order", "SOME", table_}).out, "10\n");

  // A line without commas, then a key that is a comparison, are both refused; the second error
  // names the engine call that rejected it.
  std::ofstream(dir_.File("bad.txt")) << "NOCOMMA\n\n";
  EXPECT_EQ(Run({"reindex", table_, dir_.File("bad.txt")}).status, 1);
  std::ofstream(dir_.File("bad2.txt")) << "X,F,F,NAME = 1\n\n";
  r = Run({"reindex", table_, dir_.File("bad2.txt")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("[AddIndexTag()]"), std::string::npos) << r.err;
}

// The seek starts at the first CITYNAME key at or after "PARIS", and the while condition ends the
// walk at the first record that fails it.
TEST_F(VelorinDbIndexTest, DumpAndCountFollowOrderSeekAndWhile) {
  // Paris: records 2, 7, 12, 17 (names rising with the record number).
  Result r = Run({"dump", "--order", "CITYNAME", "--seek", "PARIS", "--while",
                  "UPPER(CITY) = 'PARIS'", table_});
  EXPECT_EQ(r.status, 0) << r.err;
  std::vector<std::string> lines = Lines(r.out);
  // Five lines: one comes before the four Paris records, which the count of 4 below confirms.
  ASSERT_EQ(lines.size(), 5u) << r.out;
  EXPECT_EQ(lines[1].substr(0, 19), ",name 015838,Paris,");
  EXPECT_EQ(lines[4].substr(0, 19), ",name 134623,Paris,");
  EXPECT_EQ(Run({"count", "--order", "CITYNAME", "--seek", "PARIS", "--while",
                 "UPPER(CITY) = 'PARIS'", table_}).out,
            "4\n");
  // From a seek without a condition: to the end of the order.
  EXPECT_EQ(Run({"count", "--order", "UNAME", "--seek", "NAME 15", table_}).out, "2\n");
  // An unknown tag fails with status 1; `--seek` consumes the table path as its value, leaving no
  // table, which gives status 2.
  EXPECT_EQ(Run({"count", "--order", "NOSUCH", table_}).status, 1);
  EXPECT_EQ(Run({"count", "--seek", table_}).status, 2);
}

}  // namespace
