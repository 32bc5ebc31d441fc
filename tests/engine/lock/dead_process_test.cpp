// A process killed (SIGKILL) at a chosen point of the protocol: inside the
// write bracket, between a record and its keys, while registered as a
// reader. Another process then writes within seconds, the index checks
// clean, and every record is there exactly once.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/index_seek.h"
#include "engine/index/production_index.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "lock_test_support.h"
#include "peer_process.h"
#include "platform/clock.h"

namespace {

using engine::Engine;
using engine::EngineError;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ScratchDir;

std::vector<std::string> Tags() {
  return {"BYNAME,F,F,UPPER(NAME)", "", "BYNUM,F,F,NUM", "", "LIVE,T,F,NAME", "NUM > 0"};
}

void OpenShared(Engine& eng, const std::string& table) {
  lock_test::OpenSharedWithIndex(eng, table, Tags());
}

void Fill(Engine& eng, const std::string& name, int num) {
  eng.ClearRecord();
  eng.PutField("NAME", name);
  eng.PutField("NUM", std::to_string(num));
}

std::string Trimmed(std::string text) { return text.erase(text.find_last_not_of(' ') + 1); }

// Where the peer stops before it is killed.
enum class Stop { Reading, Writing, RecordWithoutKeys, ReplacedWithoutKeys };

// Runs in the peer: leaves the table in the state of `stop` and answers.
std::string StopAt(Engine& eng, Stop stop) {
  WorkArea& area = eng.CurrentArea();
  switch (stop) {
    case Stop::Reading:
      engine::SetReadSemaphoreProc(area, true);
      break;
    case Stop::Writing:
      engine::SetLockSemaphoreProc(area, true);
      break;
    case Stop::RecordWithoutKeys:
    case Stop::ReplacedWithoutKeys: {
      // The record reaches the file, the keys never follow.
      engine::SetLockSemaphoreProc(area, true);
      area.RemoveWriteObserver(engine::ProductionIndex::Of(area));
      if (stop == Stop::RecordWithoutKeys) {
        if (!engine::ALock(area)) return "no append lock";
        Fill(eng, "DEAD", 77);
        eng.AppendRec();
      } else {
        eng.GO(2);
        if (!engine::RLock(area)) return "no record lock";
        eng.PutField("NAME", "RENAMED");
        eng.PutField("NUM", "88");
        eng.ReplaceRec();
      }
      break;
    }
  }
  return "stopped";
}

// A shared table of three records with an index of three tags.
std::string MakeTable(const ScratchDir& dir) {
  Engine maker;
  std::string table =
      maker.CreateDBF(dir.File("shared.dbf"), {{"NAME", 'C', 20, 0}, {"NUM", 'N', 8, 0}});
  maker.USE(table + " EXCLUSIVE");
  std::vector<std::string> list = Tags();
  engine::IndexOpenRequest request;
  request.index_list = &list;
  request.show_progress = false;
  engine::OpenIndexWithTable(maker.CurrentArea(), request);
  for (int i = 1; i <= 3; ++i) {
    Fill(maker, "PERSON" + std::to_string(i), i);
    maker.AppendRec();
  }
  maker.USE("");
  return table;
}

class DeadProcessTest : public ::testing::Test {
 protected:
  // Short waits, and a grace short enough for a test.
  static void ShortWaits(Engine& eng) {
    eng.settings().semaphore_timing = lock_test::ShortTiming();
    eng.settings().semaphore_timing.writer_timeout_ms = 5000;
    eng.settings().semaphore_timing.stale_grace_ms = 100;
  }

  // Every name in the table with how often it occurs.
  std::map<std::string, int> Names(Engine& eng) {
    std::map<std::string, int> names;
    WorkArea& area = eng.CurrentArea();
    for (std::uint32_t r = 1; r <= area.RecCount(); ++r) {
      area.GetDbfRecord(r);
      ++names[Trimmed(eng.GetField("NAME"))];
    }
    return names;
  }

};

TEST_F(DeadProcessTest, AnotherProcessWritesWithinSecondsAndTheIndexIsRepaired) {
  struct Case {
    const char* name;
    Stop stop;
    const char* survivor;  // the dead one's record, when it reached the file
  } cases[] = {
      {"killed while registered as a reader", Stop::Reading, nullptr},
      {"killed inside the write bracket", Stop::Writing, nullptr},
      {"killed between a new record and its keys", Stop::RecordWithoutKeys, "DEAD"},
      {"killed between a changed record and its keys", Stop::ReplacedWithoutKeys,
       "RENAMED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string table = MakeTable(dir);
    const Stop stop = c.stop;
    PeerProcess peer([table, stop] {
      auto eng = std::make_shared<Engine>();
      OpenShared(*eng, table);
      return [eng, stop](const std::string&) { return StopAt(*eng, stop); };
    });
    ASSERT_EQ(peer.Ask("stop"), "stopped");
    peer.Kill();

    Engine here;
    ShortWaits(here);
    OpenShared(here, table);
    WorkArea& area = here.CurrentArea();
    const std::uint64_t start = platform::TickCount();
    ASSERT_TRUE(engine::ALock(area));
    Fill(here, "AFTER", 99);
    here.AppendRec();
    engine::UnLock(area);
    EXPECT_LT(platform::TickCount() - start, 3000u);

    EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
    std::map<std::string, int> names = Names(here);
    EXPECT_EQ(names["AFTER"], 1);
    EXPECT_EQ(names["PERSON1"], 1);
    EXPECT_EQ(names["PERSON3"], 1);
    if (c.survivor != nullptr) {
      EXPECT_EQ(names[c.survivor], 1);
    }
    // The dead one's record is reachable through the index too.
    engine::SetOrderToTag(area, "BYNAME");
    EXPECT_TRUE(engine::Find(area, c.survivor ? c.survivor : "AFTER"));
    here.USE("");
  }
}

// A reader that is alive is never taken for a dead one: the writer waits for
// it and gives up with the time-out.
TEST_F(DeadProcessTest, LiveReaderInAnotherProcessStillKeepsWritersOut) {
  ScratchDir dir;
  const std::string table = MakeTable(dir);
  PeerProcess peer([table] {
    auto eng = std::make_shared<Engine>();
    OpenShared(*eng, table);
    return [eng](const std::string&) { return StopAt(*eng, Stop::Reading); };
  });
  ASSERT_EQ(peer.Ask("stop"), "stopped");

  Engine here;
  ShortWaits(here);
  here.settings().semaphore_timing.writer_timeout_ms = 600;
  OpenShared(here, table);
  WorkArea& area = here.CurrentArea();
  ASSERT_TRUE(engine::ALock(area));
  Fill(here, "BLOCKED", 5);
  try {
    here.AppendRec();
    ADD_FAILURE() << "the writer overran a live reader";
  } catch (const EngineError& error) {
    EXPECT_EQ(error.number(), 1202);
  }
  EXPECT_EQ(area.RecCount(), 3u);  // nothing was written
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});
}

}  // namespace
