// A rebuild of the production index never destroys the old one: killed at
// any moment, stopped by a bad tag line or by a full disk, it leaves the old
// index byte for byte as it was, and the next rebuild clears its leftover.
// Real processes on real files; the kills come from the test-only rebuild
// hook, so that they land at a chosen write rather than at a racing moment.

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "tests/engine/dbf/dbf_test_support.h"
#include "tests/engine/index/small_peer_table.h"
#include "tests/engine/velorin_db_child.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;

using velorin_db_child::Outcome;

class RebuildSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = index_test::CopySmallPeerTable(dir_);
    index_ = dir_.File("REF4.MDX");
  }

  template <class Setup>
  Outcome RunChild(const std::vector<std::string>& args, Setup setup) {
    return velorin_db_child::Run(args, setup);
  }
  Outcome Run(const std::vector<std::string>& args) { return velorin_db_child::Run(args); }

  void ExpectOldIndexUntouched(const std::vector<std::uint8_t>& before, const std::string& when) {
    EXPECT_EQ(ReadBytes(index_), before) << when;
    Outcome check = Run({"check", table_});
    EXPECT_EQ(check.status, 0) << when << ": " << check.said;
    EXPECT_EQ(check.said, "ok: 4 tags, 20 records\n") << when;
  }

  ScratchDir dir_;
  std::string table_;
  std::string index_;
};

#ifdef VELORIN_FAULT_HOOKS
TEST_F(RebuildSafetyTest, KilledAtAnyWriteOrBeforeTheRenameLeavesTheOldIndex) {
  const std::vector<std::uint8_t> before = ReadBytes(index_);
  auto kill_at = [&](const std::string& moment) {
    return RunChild({"reindex", table_},
                    [&] { setenv("VELORIN_FAULT_REBUILD", moment.c_str(), 1); });
  };
  // After the new file is complete and flushed, just before the rename.
  Outcome killed = kill_at("rename");
  EXPECT_EQ(killed.status, 100 + SIGKILL) << killed.said;
  ExpectOldIndexUntouched(before, "rename");
  EXPECT_TRUE(std::filesystem::exists(index_ + ".new"));
  // Other commands ignore the leftover.
  EXPECT_EQ(Run({"count", "--order", "CITYNAME", table_}).said, "20\n");

  // Before every write into the new file in turn, until the rebuild has
  // no more writes and completes.
  int writes = 0;
  for (int n = 1; n < 200; ++n) {
    const std::string moment = "write:" + std::to_string(n);
    killed = kill_at(moment);
    if (killed.status == 0) break;
    writes = n;
    EXPECT_EQ(killed.status, 100 + SIGKILL) << moment << ": " << killed.said;
    ExpectOldIndexUntouched(before, moment);
  }
  EXPECT_GE(writes, 5);  // header, then nodes and header of each of 4 tags
  EXPECT_FALSE(std::filesystem::exists(index_ + ".new"));
  EXPECT_EQ(Run({"check", table_}).said, "ok: 4 tags, 20 records\n");
}
#endif

// A bad line anywhere in the list: the first, a later tag, a FOR condition.
TEST_F(RebuildSafetyTest, ABadTagLineInAnyPositionChangesNothing) {
  const std::vector<std::uint8_t> before = ReadBytes(index_);
  struct Case {
    const char* list;
    const char* names;
  };
  const Case cases[] = {
      {"BYKEY,F,F,KEYV+\n\nCITY,F,F,CITY\n\n", "(tag BYKEY, line 1)"},
      {"UNAME,F,F,UPPER(NAME)\n\nCITY,F,F,CITY\n\nLAST,F,F,NOSUCH\n\n",
       "(tag LAST, line 5)"},
      {"UNAME,F,F,UPPER(NAME)\n\nCITY,F,F,CITY\nCITY +\n", "(tag CITY, line 4)"},
  };
  for (const Case& c : cases) {
    std::ofstream(dir_.File("tags.txt"), std::ios::trunc) << c.list;
    Outcome failed = Run({"reindex", table_, dir_.File("tags.txt")});
    EXPECT_EQ(failed.status, 1) << c.list;
    EXPECT_NE(failed.said.find(c.names), std::string::npos) << failed.said;
    ExpectOldIndexUntouched(before, c.list);
    EXPECT_FALSE(std::filesystem::exists(index_ + ".new"));
  }
}

// A full disk while the new file grows (a file-size limit stands in for it):
// the rebuild fails cleanly and leaves neither damage nor a leftover.
TEST_F(RebuildSafetyTest, AFullDiskDuringTheRebuildChangesNothing) {
  const std::vector<std::uint8_t> before = ReadBytes(index_);
  for (rlim_t limit : {rlim_t{1000}, rlim_t{4096}, rlim_t{8192}}) {
    Outcome full = RunChild({"reindex", table_}, [&] {
      struct rlimit small = {limit, limit};
      setrlimit(RLIMIT_FSIZE, &small);
      signal(SIGXFSZ, SIG_IGN);
    });
    EXPECT_EQ(full.status, 1) << limit << ": " << full.said;
    ExpectOldIndexUntouched(before, "limit " + std::to_string(limit));
    EXPECT_FALSE(std::filesystem::exists(index_ + ".new"));
  }
}

}  // namespace
