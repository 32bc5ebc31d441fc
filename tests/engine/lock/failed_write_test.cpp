// Writes that fail between the record and its keys - a full disk while the
// index grows, a damaged tag - report the failure and leave nothing behind
// that a reader can see: the table as it was, the index in line with it; a
// retry stores the record exactly once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <map>
#include <memory>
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
using engine::EngineError;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ReadBytes;
using lock_test::ScratchDir;

std::vector<std::string> Tags() {
  return {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", "", "LIVE,T,F,NAME", "NUM > 0"};
}

void OpenShared(Engine& eng, const std::string& table) {
  eng.settings().semaphore_timing = lock_test::ShortTiming();
  eng.settings().semaphore_timing.writer_timeout_ms = 5000;
  eng.settings().semaphore_timing.stale_grace_ms = 100;
  eng.USE(table);
  WorkArea& area = eng.CurrentArea();
  std::vector<std::string> list = Tags();
  engine::IndexOpenRequest request;
  request.create_index = engine::ciNotFound;
  request.index_list = &list;
  request.show_progress = false;
  engine::OpenIndexWithTable(area, request);
}

// Appends NAME, NUM and a memo under the append lock.
void Append(Engine& eng, const std::string& name, int num) {
  WorkArea& area = eng.CurrentArea();
  if (!engine::ALock(area)) throw std::runtime_error("no append lock");
  eng.ClearRecord();
  eng.PutField("NAME", name);
  eng.PutField("NUM", std::to_string(num));
  eng.PutField("NOTES", "notes of " + name);
  try {
    eng.AppendRec();
  } catch (...) {
    engine::UnLock(area);
    throw;
  }
  engine::UnLock(area);
}

std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

class FailedWriteTest : public ::testing::Test {
 protected:
  // A table whose index nodes are full (a bulk build), so that the next key
  // in the middle of a tag splits a node and the index file grows.
  void SetUp() override {
    Engine maker;
    table_ = maker.CreateDBF(dir_.File("shared.dbf"),
                             {{"NAME", 'C', 60, 0}, {"NUM", 'N', 8, 0}, {"NOTES", 'M', 10, 0}});
    maker.USE(table_ + " EXCLUSIVE");
    for (int i = 1; i <= 200; ++i) {
      maker.ClearRecord();
      maker.PutField("NAME", "P" + std::to_string(1000 + i));
      maker.PutField("NUM", std::to_string(i));
      maker.AppendRec();
    }
    std::vector<std::string> list = Tags();
    engine::IndexOpenRequest request;
    request.index_list = &list;
    request.show_progress = false;
    engine::OpenIndexWithTable(maker.CurrentArea(), request);
    maker.USE("");
    index_ = dir_.File("shared.mdx");
  }

  // Every name with how often it occurs, and the memo of each.
  std::map<std::string, int> Names(Engine& eng, std::map<std::string, std::string>* memos) {
    std::map<std::string, int> names;
    WorkArea& area = eng.CurrentArea();
    for (std::uint32_t r = 1; r <= area.RecCount(); ++r) {
      area.GetDbfRecord(r);
      const std::string name = Trimmed(eng.GetField("NAME"));
      ++names[name];
      if (memos) (*memos)[name] = eng.GetField("NOTES");
    }
    return names;
  }

  ScratchDir dir_;
  std::string table_;
  std::string index_;
};

// The disk fills up while a key goes in: the files may not grow beyond
// their size, as on a full disk (a file-size limit in the writing process
// stands in for it, failing every write past the chosen byte with the
// same error 101).
TEST_F(FailedWriteTest, FullDiskWhileTheIndexGrowsLeavesEverythingAsItWas) {
  const std::string table = table_;
  const std::string index = index_;
  int attempt = 0;
  std::string answer;
  std::vector<uint8_t> table_before;
  for (; attempt < 40; ++attempt) {
    table_before = ReadBytes(table_);
    PeerProcess peer([table, index] {
      // Nothing may grow beyond the index file as it is now.
      struct rlimit limit;
      limit.rlim_cur = limit.rlim_max = ReadBytes(index).size();
      setrlimit(RLIMIT_FSIZE, &limit);
      signal(SIGXFSZ, SIG_IGN);
      auto eng = std::make_shared<Engine>();
      OpenShared(*eng, table);
      return [eng](const std::string& name) {
        Append(*eng, name, 500);
        return std::string("ok");
      };
    });
    answer = peer.Ask("M" + std::to_string(attempt));
    if (answer != "ok") break;
  }
  ASSERT_NE(answer, "ok") << "the index never grew";
  EXPECT_EQ(answer.rfind("E101|", 0), 0u) << answer;
  EXPECT_EQ(ReadBytes(table_), table_before);

  Engine here;
  OpenShared(here, table_);
  WorkArea& area = here.CurrentArea();
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  const std::string failed = "M" + std::to_string(attempt);
  EXPECT_EQ(Names(here, nullptr).count(failed), 0u);

  // With room again, the retry stores it once.
  Append(here, failed, 500);
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  std::map<std::string, std::string> memos;
  std::map<std::string, int> names = Names(here, &memos);
  EXPECT_EQ(names[failed], 1);
  EXPECT_EQ(memos[failed], "notes of " + failed);
  EXPECT_EQ(area.RecCount(), 201u + attempt);
}

// A tag that turns out damaged while the keys go in (error 254): the record
// is put back as it was, the damaged tag rebuilt from the table, and the
// retry stores the record once.
TEST_F(FailedWriteTest, DamagedTagFailsTheWriteAndIsRebuilt) {
  // Claims more keys in the BYNUM root than a node can hold.
  auto damage = [&] {
    std::uint32_t root = 0;
    {
      Engine probe;
      OpenShared(probe, table_);
      root = engine::ProductionIndex::Of(probe.CurrentArea())->tag(1).header.root_block;
    }
    std::vector<uint8_t> bytes = ReadBytes(index_);
    bytes[static_cast<std::size_t>(root) * 512] = 0xFF;
    bytes[static_cast<std::size_t>(root) * 512 + 1] = 0x7F;
    lock_test::WriteBytes(index_, bytes);
  };
  auto replace = [](Engine& eng) {
    WorkArea& area = eng.CurrentArea();
    eng.GO(5);
    if (!engine::RLock(area)) throw std::runtime_error("no record lock");
    eng.PutField("NAME", "CHANGED");
    eng.PutField("NUM", "701");
    try {
      eng.ReplaceRec();
    } catch (...) {
      engine::UnLock(area);
      throw;
    }
    engine::UnLock(area);
  };
  struct Case {
    const char* what;
    std::function<void(Engine&)> write;
    const char* detail;
    const char* name;  // what the retry leaves in the table once
  } cases[] = {
      {"append", [](Engine& eng) { Append(eng, "BROKEN", 700); },
       "Index file corrupted. BYNUM [AppendNewKey]", "BROKEN"},
      {"replace", replace, "Index file corrupted. BYNUM [SyncIndex-2]", "CHANGED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    damage();
    const std::vector<uint8_t> table_before = ReadBytes(table_);
    Engine here;
    OpenShared(here, table_);
    WorkArea& area = here.CurrentArea();
    try {
      c.write(here);
      ADD_FAILURE() << "the write went through a damaged tag";
    } catch (const EngineError& error) {
      EXPECT_EQ(error.detail(), c.detail);
    }
    EXPECT_EQ(ReadBytes(table_), table_before);
    EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});

    c.write(here);
    EXPECT_EQ(Names(here, nullptr)[c.name], 1);
    EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
  }
}

}  // namespace
