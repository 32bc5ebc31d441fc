// Indexes of other dBASE IV programs, and ours read by another program.
//
// (a) The reference tables written by another dBASE IV library open with
//     their index: every tag verifies against the table (so our keys of
//     character, numeric and date expressions are theirs), walks in the
//     order of the file and seeks.
// (b) An index we write is read by Perl's XBase module (`index_dump`): the
//     same key order and the same seek positions.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>

#include "engine/index/production_index.h"
#include "engine/index/tree_cursor.h"
#include "tests/engine/index/index_test_support.h"

namespace {

using index_test::BookId;
using index_test::OrgTable;
using index_test::ScratchDir;

class PeerIndexTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    std::string source = std::string(VELORIN_SOURCE_DIR) + "/tests/fixtures/peer-mdx/" + GetParam();
    for (const char* name : {"REF4.DBF", "REF4.DBT", "REF4.MDX"}) {
      std::filesystem::copy_file(source + "/" + name, dir_.File(name));
    }
    engine_.USE(dir_.File("REF4.DBF") + " EXCLUSIVE");
    // No IndexList: the table's production-index flag opens the file as is.
    std::vector<std::string> list;
    engine::IndexOpenRequest request;
    request.index_list = &list;
    engine::OpenIndexWithTable(engine_.CurrentArea(), request);
    index_ = engine::ProductionIndex::Of(engine_.CurrentArea());
    ASSERT_NE(index_, nullptr);
  }

  ScratchDir dir_;
  engine::Engine engine_;
  engine::ProductionIndex* index_ = nullptr;
};

TEST_P(PeerIndexTest, EveryTagVerifiesWalksAndSeeks) {
  engine::WorkArea& area = engine_.CurrentArea();
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  ASSERT_EQ(index_->tag_count(), 4);
  for (int t = 0; t < 4; ++t) {
    engine::SetOrderToTag(area, index_->tag(t).name);
    std::vector<std::uint32_t> in_file;
    engine::TreeCursor cursor(*index_->tag(t).tree);
    for (bool ok = cursor.First(); ok; ok = cursor.Next()) in_file.push_back(cursor.recno());
    std::vector<std::uint32_t> walked;
    for (engine_.GoTop(); !engine_.dEOF(); engine_.SKIP()) walked.push_back(engine_.RecNo());
    EXPECT_EQ(walked, in_file) << index_->tag(t).name;
    std::vector<std::uint32_t> back;
    for (engine_.GoBottom(); !engine_.dBOF(); engine_.SKIP(-1)) back.push_back(engine_.RecNo());
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(back, in_file) << index_->tag(t).name;
  }

  // Record 11: NAME "name 087109", CITY "Dallas", AMOUNT 101.75, BORN
  // 1961-12-12.
  engine::SetOrderToTag(area, "UNAME");
  EXPECT_TRUE(engine::FindExact(area, "NAME 087109"));
  EXPECT_EQ(engine_.RecNo(), 11u);
  EXPECT_TRUE(engine::Find(area, "NAME 0871"));
  EXPECT_EQ(engine_.RecNo(), 11u);
  engine::SetOrderToTag(area, "CITYNAME");
  EXPECT_TRUE(engine::Find(area, "DALLAS              NAME 087"));
  EXPECT_EQ(engine_.RecNo(), 11u);
  engine::SetOrderToTag(area, "AMOUNT");
  EXPECT_TRUE(engine::FindExact(area, "101.75"));
  EXPECT_EQ(engine_.RecNo(), 11u);
  EXPECT_FALSE(engine::Find(area, "101.7"));
  engine::SetOrderToTag(area, "BORN");
  EXPECT_TRUE(engine::Find(area, "19611212"));
  EXPECT_EQ(engine_.GetField("NAME").substr(0, 4), "name");
}

TEST_P(PeerIndexTest, OurChangesKeepTheirIndexSound) {
  engine::WorkArea& area = engine_.CurrentArea();
  engine_.GO(3);
  engine_.PutField("NAME", "changed name");
  engine_.PutField("AMOUNT", "-12.5");
  engine_.PutField("BORN", "20240229");
  engine_.ReplaceRec();
  engine_.ClearRecord();
  engine_.PutField("NAME", "appended");
  engine_.PutField("AMOUNT", "0");
  engine_.AppendRec();
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  engine::SetOrderToTag(area, "AMOUNT");
  engine_.GoTop();
  EXPECT_EQ(engine_.RecNo(), 3u);  // -12.5 comes first
  engine_.SKIP();
  EXPECT_EQ(engine_.RecNo(), engine_.RecCount());  // then 0
}

INSTANTIATE_TEST_SUITE_P(SmallAndMulti, PeerIndexTest, ::testing::Values("small", "multi"));

// --- Perl's XBase module reads what we write.

std::string RunCommand(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

// Record numbers in the order index_dump lists them ("key recno" lines).
std::vector<std::uint32_t> DumpOrder(const std::string& index, const std::string& tag,
                                     const std::string& start = "") {
  std::string command = "index_dump --type char ";
  if (!start.empty()) command += "--start '" + start + "' ";
  std::vector<std::uint32_t> recnos;
  std::string out = RunCommand(command + index + " " + tag + " 2>&1");
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    std::string line = out.substr(at, end - at);
    at = end + 1;
    std::size_t space = line.find_last_of(' ');
    if (space != std::string::npos) recnos.push_back(static_cast<std::uint32_t>(std::stoul(line.substr(space + 1))));
  }
  return recnos;
}

TEST(PerlXBaseTest, IndexDumpReadsOurKeyOrderAndSeeks) {
  if (RunCommand("command -v index_dump").empty()) GTEST_SKIP() << "index_dump not installed";
  OrgTable t;
  t.engine().settings().flush_on_write = false;
  t.engine().settings().flush_index_on_write = false;
  t.Open();
  std::mt19937 rng(5);
  // Enough for three levels of 11-key nodes, partly built, partly appended.
  for (int i = 0; i < 600; ++i) {
    t.Append(BookId(static_cast<int>(rng() % 5)), "Name" + std::to_string(rng() % 10000),
             "Place" + std::to_string(rng() % 50));
    if (i == 300) engine::Reindex(t.area());
  }
  t.Close();
  t.engine().USE(t.path() + " EXCLUSIVE");
  engine::SetIndexTo(t.area(), t.index_path());
  auto* index = engine::ProductionIndex::Of(t.area());
  for (int tg = 0; tg < index->tag_count(); ++tg) {
    std::vector<std::uint32_t> ours;
    engine::TreeCursor cursor(*index->tag(tg).tree);
    for (bool ok = cursor.First(); ok; ok = cursor.Next()) ours.push_back(cursor.recno());
    EXPECT_EQ(DumpOrder(t.index_path(), index->tag(tg).name), ours) << index->tag(tg).name;
  }
  // Seeks: index_dump --start lists from the first key at or after the text.
  engine::SetOrderToTag(t.area(), "INDEX01");
  for (int book : {0, 2, 4}) {
    std::string start = BookId(book) + "NAME5";
    std::vector<std::uint32_t> theirs = DumpOrder(t.index_path(), "INDEX01", start);
    engine::FindNear(t.area(), start);
    std::vector<std::uint32_t> ours;
    for (; !t.engine().dEOF(); t.engine().SKIP()) ours.push_back(t.engine().RecNo());
    EXPECT_EQ(theirs, ours) << start;
  }
}

}  // namespace
