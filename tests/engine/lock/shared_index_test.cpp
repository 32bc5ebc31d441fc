// A shared table with its production index used by several processes at
// once: readers take in the keys other processes added, and writers keep
// the index sound.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_check.h"
#include "engine/index/index_open.h"
#include "engine/index/index_seek.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "lock_test_support.h"
#include "peer_process.h"
#include "platform/clock.h"

namespace {

using engine::Engine;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ScratchDir;

std::vector<std::string> Tags() {
  return {"BYNAME,F,F,UPPER(NAME)", "", "BYOWNER,F,F,OWNER+STR(NUM,8)", "",
          "BYNUM,F,F,NUM", "", "LIVE,T,F,NAME", "NUM > 0"};
}

// Opens the table shared with its index, as the table component does.
void OpenShared(Engine& eng, const std::string& table) {
  lock_test::OpenSharedWithIndex(eng, table, Tags());
}

std::string Trimmed(std::string text) {
  return text.erase(text.find_last_not_of(' ') + 1);
}

// Takes a lock that another process may hold for a moment.
template <class Lock>
void Retry(Lock lock) {
  for (int attempt = 0; !lock(); ++attempt) {
    ASSERT_LT(attempt, 20000) << "lock never granted";
    platform::SleepMs(1);
  }
}

void Append(Engine& eng, const std::string& name, const std::string& owner, int num) {
  WorkArea& area = eng.CurrentArea();
  Retry([&] { return engine::ALock(area); });
  eng.ClearRecord();
  eng.PutField("NAME", name);
  eng.PutField("OWNER", owner);
  eng.PutField("NUM", std::to_string(num));
  eng.AppendRec();
  engine::UnLock(area);
}

class SharedIndexTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine maker;
    table_ = maker.CreateDBF(dir_.File("shared.dbf"),
                             {{"NAME", 'C', 20, 0}, {"OWNER", 'C', 6, 0}, {"NUM", 'N', 8, 0}});
    maker.USE(table_ + " EXCLUSIVE");
    std::vector<std::string> list = Tags();
    engine::IndexOpenRequest request;
    request.index_list = &list;
    request.show_progress = false;
    engine::OpenIndexWithTable(maker.CurrentArea(), request);
    Append(maker, "FIRST", "setup", 1);
    maker.USE("");
  }

  ScratchDir dir_;
  std::string table_;
};

TEST_F(SharedIndexTest, NextSeekAfterAnotherProcessAddedKeysFindsThem) {
  Engine here;
  OpenShared(here, table_);
  WorkArea& area = here.CurrentArea();
  engine::SetOrderToTag(area, "BYNAME");
  EXPECT_FALSE(engine::Find(area, "ZED"));

  std::string table = table_;
  PeerProcess peer([table] {
    auto eng = std::make_shared<Engine>();
    OpenShared(*eng, table);
    return [eng](const std::string& command) -> std::string {
      // Enough keys to split the roots of every tag several times.
      for (int i = 0; i < 300; ++i) {
        Append(*eng, command + std::to_string(1000 + i), "peer", i + 2);
      }
      Append(*eng, "ZED", "peer", 9999);
      return std::to_string(eng->RecCount());
    };
  });
  EXPECT_EQ(peer.Ask("P"), "302");

  EXPECT_TRUE(engine::Find(area, "ZED"));
  EXPECT_EQ(here.RecNo(), 302u);
  EXPECT_TRUE(engine::Find(area, "P1150"));
  EXPECT_EQ(Trimmed(here.GetField("NAME")), "P1150");
  engine::SetOrderToTag(area, "BYNUM");
  here.GoBottom();
  EXPECT_EQ(Trimmed(here.GetField("NAME")), "ZED");
  std::uint32_t walked = 0;
  for (here.GoTop(); !here.dEOF(); here.SKIP()) ++walked;
  EXPECT_EQ(walked, 302u);
  EXPECT_TRUE(engine::CheckProductionIndex(area).empty());
}

TEST_F(SharedIndexTest, OpeningUnderAnotherUserNeverRebuilds) {
  Engine here;
  OpenShared(here, table_);
  // The other opener asks for different tags: with the table in use it keeps
  // the index as it is.
  std::string table = table_;
  PeerProcess peer([table] {
    auto eng = std::make_shared<Engine>();
    eng->USE(table);
    WorkArea& area = eng->CurrentArea();
    std::vector<std::string> list = {"OTHER,F,F,OWNER", ""};
    engine::IndexOpenRequest request;
    request.create_index = engine::ciAlways;
    request.index_list = &list;
    request.show_progress = false;
    request.open_elsewhere = [&area] { return engine::IsTableOpenElsewhere(area); };
    engine::OpenIndexWithTable(area, request);
    return [eng](const std::string&) -> std::string {
      engine::WorkArea& a = eng->CurrentArea();
      return std::to_string(engine::CurrentOrder(a)) + " " +
             (engine::IsTableOpenElsewhere(a) ? "shared" : "alone");
    };
  });
  EXPECT_EQ(peer.Ask("state"), "1 shared");
  EXPECT_TRUE(engine::CheckProductionIndex(here.CurrentArea()).empty());
}

// Four processes append and change records of one shared table with its
// tags at the same time, taking the locks with retries, while this one reads
// the list in name order. Afterwards the index matches the table and every
// record is there exactly once.
TEST_F(SharedIndexTest, FourWritersKeepEveryRecordAndASoundIndex) {
  constexpr int kWriters = 4;
  constexpr int kAppends = 1500;
  std::string table = table_;
  std::vector<std::unique_ptr<PeerProcess>> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.push_back(std::make_unique<PeerProcess>([table, w] {
      auto eng = std::make_shared<Engine>();
      OpenShared(*eng, table);
      return [eng, w](const std::string&) -> std::string {
        WorkArea& area = eng->CurrentArea();
        const std::string owner = "w" + std::to_string(w);
        std::vector<std::uint32_t> mine;
        for (int i = 0; i < kAppends; ++i) {
          Append(*eng, owner + "-" + std::to_string(i), owner, i + 1);
          mine.push_back(eng->RecNo());
          if (i % 3 == 2) {
            // Change an earlier record of this writer: a new name and number.
            const int j = i - 2;
            eng->GO(mine[static_cast<std::size_t>(j)]);
            Retry([&] { return engine::RLock(area); });
            eng->PutField("NAME", owner + "-" + std::to_string(j) + "-r");
            eng->PutField("NUM", std::to_string(100000 + j));
            eng->ReplaceRec();
            engine::UnLock(area);
          }
        }
        return "done";
      };
    }));
  }
  for (auto& writer : writers) writer->Send("run");

  // Meanwhile this process reads: the list in name order stays sorted.
  Engine here;
  OpenShared(here, table_);
  WorkArea& area = here.CurrentArea();
  engine::SetOrderToTag(area, "BYNAME");
  std::vector<bool> finished(kWriters, false);
  int running = kWriters;
  int slices = 0;
  const std::uint64_t deadline = platform::TickCount() + 150000;
  while (running > 0 && platform::TickCount() < deadline) {
    for (int w = 0; w < kWriters; ++w) {
      if (!finished[static_cast<std::size_t>(w)] && writers[static_cast<std::size_t>(w)]->HasAnswer(0)) {
        EXPECT_EQ(writers[static_cast<std::size_t>(w)]->Answer(), "done");
        finished[static_cast<std::size_t>(w)] = true;
        --running;
      }
    }
    std::string previous;
    here.GoTop();
    for (int k = 0; k < 40 && !here.dEOF(); ++k, here.SKIP()) {
      std::string name = Trimmed(here.GetField("NAME"));
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      EXPECT_LE(previous, name);
      previous = name;
    }
    ++slices;
  }
  EXPECT_EQ(running, 0);
  EXPECT_GT(slices, 0);
  writers.clear();
  EXPECT_EQ(here.RecCount(), 1u + kWriters * kAppends);
  EXPECT_EQ(engine::CheckProductionIndex(area), std::vector<std::string>{});

  std::map<std::string, int> names;
  engine::SetOrderToTag(area, "BYOWNER");
  for (here.GoTop(); !here.dEOF(); here.SKIP()) ++names[Trimmed(here.GetField("NAME"))];
  EXPECT_EQ(names.size(), 1u + kWriters * kAppends);
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kAppends; ++i) {
      std::string name = "w" + std::to_string(w) + "-" + std::to_string(i);
      if (i % 3 == 0 && i + 2 < kAppends) name += "-r";
      EXPECT_EQ(names[name], 1) << name;
    }
  }
}

}  // namespace
