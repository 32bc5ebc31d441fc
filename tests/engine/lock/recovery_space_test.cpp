// Repairs after dead writers reuse the index file's space: the trees a
// repair replaces go on the file's free chain, and the next trees and node
// splits take their nodes first. Twenty takeovers keep the index within
// twice its size after a reindex, sound and readable by Perl's XBase; a
// repair killed at any of its writes leaves an index the next writer
// repairs, without a key lost.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/production_index.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "lock_test_support.h"
#include "peer_process.h"

namespace {

using engine::Engine;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ScratchDir;

std::vector<std::string> Tags() {
  return {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", "", "LIVE,T,F,NAME", "NUM > 0"};
}

void Fill(Engine& eng, const std::string& name, int num) {
  eng.ClearRecord();
  eng.PutField("NAME", name);
  eng.PutField("NUM", std::to_string(num));
}

void ShortWaits(Engine& eng) {
  eng.settings().semaphore_timing = lock_test::ShortTiming();
  eng.settings().semaphore_timing.writer_timeout_ms = 5000;
  eng.settings().semaphore_timing.stale_grace_ms = 100;
}

// A table of `records` people with the index of three tags, several levels
// deep for the larger counts.
std::string MakeTable(const ScratchDir& dir, int records) {
  Engine maker;
  maker.settings().flush_on_write = false;
  maker.settings().flush_index_on_write = false;
  std::string table = lock_test::CreatePeople(maker, dir.File("people.dbf"));
  maker.USE(table + " EXCLUSIVE");
  std::vector<std::string> list = Tags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  request.show_progress = false;
  engine::OpenIndexWithTable(maker.CurrentArea(), request);
  for (int i = 1; i <= records; ++i) {
    Fill(maker, "PERSON" + std::to_string((i * 7919) % records), i);
    maker.AppendRec();
  }
  maker.USE("");
  return table;
}

// A writer that appends `name` and is killed after the record reached the
// file and before its keys did, still inside the write bracket.
void KillWriterBetweenRecordAndKeys(const std::string& table, const std::string& name) {
  PeerProcess peer([table, name] {
    auto eng = std::make_shared<Engine>();
    lock_test::OpenSharedWithIndex(*eng, table, Tags());
    return [eng, name](const std::string&) -> std::string {
      WorkArea& area = eng->CurrentArea();
      engine::SetLockSemaphoreProc(area, true);
      area.RemoveWriteObserver(engine::ProductionIndex::Of(area));
      if (!engine::ALock(area)) return "no append lock";
      Fill(*eng, name, 77);
      eng->AppendRec();
      return "stopped";
    };
  });
  ASSERT_EQ(peer.Ask("stop"), "stopped");
  peer.Kill();
}

// Takes over in this process: the append repairs the index first.
void TakeOver(const std::string& table, const std::string& name) {
  Engine here;
  ShortWaits(here);
  lock_test::OpenSharedWithIndex(here, table, Tags());
  WorkArea& area = here.CurrentArea();
  ASSERT_TRUE(engine::ALock(area));
  Fill(here, name, 99);
  here.AppendRec();
  engine::UnLock(area);
  here.USE("");
}

std::uintmax_t IndexSize(const std::string& table) {
  return std::filesystem::file_size(table.substr(0, table.size() - 3) + "mdx");
}

std::string RunCommand(const std::string& command) {
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return out;
  std::array<char, 4096> buffer;
  std::size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) out.append(buffer.data(), n);
  return out;
}

// The record numbers Perl's index_dump lists for `tag` ("key recno" lines).
std::multiset<unsigned long> DumpedRecords(const std::string& index, const std::string& tag) {
  std::multiset<unsigned long> records;
  const std::string out = RunCommand("index_dump --type char " + index + " " + tag + " 2>&1");
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    const std::string line = out.substr(at, end - at);
    at = end + 1;
    const std::size_t space = line.find_last_of(' ');
    if (space != std::string::npos) records.insert(std::stoul(line.substr(space + 1)));
  }
  return records;
}

TEST(RecoverySpaceTest, TwentyTakeoversKeepTheIndexWithinTwiceItsReindexedSize) {
  ScratchDir dir;
  const std::string table = MakeTable(dir, 1500);
  const std::uintmax_t built = IndexSize(table);
  for (int round = 1; round <= 20; ++round) {
    SCOPED_TRACE("takeover " + std::to_string(round));
    ASSERT_NO_FATAL_FAILURE(KillWriterBetweenRecordAndKeys(table, "DEAD" + std::to_string(round)));
    ASSERT_NO_FATAL_FAILURE(TakeOver(table, "AFTER" + std::to_string(round)));
    // Without reuse every takeover added the three trees again.
    EXPECT_LT(IndexSize(table), 2 * built);
  }
  const std::uintmax_t recovered = IndexSize(table);

  Engine eng;
  lock_test::OpenSharedWithIndex(eng, table, Tags());
  WorkArea& area = eng.CurrentArea();
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  const std::uint32_t count = area.RecCount();
  EXPECT_EQ(count, 1540u);
  eng.USE("");

  const std::string index = dir.File("people.mdx");
  if (!RunCommand("command -v index_dump").empty()) {
    std::multiset<unsigned long> every;
    for (unsigned long r = 1; r <= count; ++r) every.insert(r);
    for (const char* tag : {"BYNAME", "LIVE"}) {
      EXPECT_EQ(DumpedRecords(index, tag), every) << tag;
    }
  }

  eng.USE(table + " EXCLUSIVE");
  engine::SetIndexTo(eng.CurrentArea(), index);
  engine::Reindex(eng.CurrentArea());
  eng.USE("");
  const std::uintmax_t reindexed = IndexSize(table);
  EXPECT_LT(recovered, 2 * reindexed) << recovered << " after the takeovers";
  RecordProperty("bytes_built", std::to_string(built));
  RecordProperty("bytes_after_takeovers", std::to_string(recovered));
  RecordProperty("bytes_reindexed", std::to_string(reindexed));
}

#ifdef VELORIN_FAULT_HOOKS
// The repair's writes, from clearing the free chain in the header to the
// last node of the new chain: a kill before any of them loses nothing.
TEST(RecoverySpaceTest, ARepairKilledAtAnyWriteIsRepairedByTheNextWriter) {
  ScratchDir dir;
  const std::string table = MakeTable(dir, 300);
  // A free chain to take nodes from: one takeover done in full.
  ASSERT_NO_FATAL_FAILURE(KillWriterBetweenRecordAndKeys(table, "DEAD0"));
  ASSERT_NO_FATAL_FAILURE(TakeOver(table, "AFTER0"));
  int killed = 0;
  for (int n = 1; n < 80; ++n) {
    SCOPED_TRACE("killed before write " + std::to_string(n));
    ASSERT_NO_FATAL_FAILURE(KillWriterBetweenRecordAndKeys(table, "DEAD" + std::to_string(n)));
    const std::string moment = "open:" + std::to_string(n);
    PeerProcess repairer([table, moment] {
      setenv("VELORIN_FAULT_REBUILD", moment.c_str(), 1);
      auto eng = std::make_shared<Engine>();
      ShortWaits(*eng);
      lock_test::OpenSharedWithIndex(*eng, table, Tags());
      return [eng](const std::string&) -> std::string {
        WorkArea& area = eng->CurrentArea();
        if (!engine::ALock(area)) return "no append lock";
        Fill(*eng, "REPAIRER", 5);
        eng->AppendRec();
        engine::UnLock(area);
        return "appended";
      };
    });
    const std::string answer = repairer.Ask("append");
    if (answer == "appended") break;  // the repair has no n-th write
    ASSERT_EQ(answer, "gone");
    repairer.Kill();
    ++killed;

    ASSERT_NO_FATAL_FAILURE(TakeOver(table, "AFTER" + std::to_string(n)));
    Engine eng;
    lock_test::OpenSharedWithIndex(eng, table, Tags());
    // Every record has its keys again, the dead writers' included.
    ASSERT_EQ(engine::CheckProductionIndex(eng.CurrentArea()), std::vector<std::string>{});
  }
  EXPECT_GE(killed, 12);  // three trees, each with its header and chain writes
  RecordProperty("repairs_killed", std::to_string(killed));
}
#endif

}  // namespace
