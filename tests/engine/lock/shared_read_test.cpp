// What a reader sees of another process's writes while it moves through a
// shared table: a record read after the other process changed it shows the
// change, in natural order and in index order, and records appended
// elsewhere are counted at the next recount. Both hold for tables read
// through a mapping of the file (the default on a local file system) and
// through read calls.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/index/index_open.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "lock_test_support.h"
#include "peer_process.h"

namespace {

using engine::Engine;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ScratchDir;

std::vector<std::string> NameTag() { return {"BYNAME,F,F,NAME", ""}; }

std::string Trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

// A peer with `table` open shared (with its index when `indexed`; with
// neither, it opens the table shared only when told to):
//   open             -> "ok", or the engine error of opening it
//   replace N TEXT   -> NAME of record N := TEXT (under its record lock)
//   num N VALUE      -> NUM of record N := VALUE
//   delete N         -> record N deleted
//   append TEXT      -> the new record's number
enum class PeerOpens { kWithIndex, kWithoutIndex, kWhenTold };

PeerProcess::Handler WriterPeer(const std::string& table, PeerOpens opens) {
  auto eng = std::make_shared<Engine>();
  if (opens == PeerOpens::kWithIndex) {
    lock_test::OpenSharedWithIndex(*eng, table, NameTag());
    engine::SemaphoreOf(eng->CurrentArea()).set_timing(lock_test::ShortTiming());
  } else if (opens == PeerOpens::kWithoutIndex) {
    eng->USE(table);
  }
  WorkArea& area = eng->CurrentArea();
  return [eng, &area, table](const std::string& command) -> std::string {
    const size_t space = command.find(' ');
    const std::string verb = command.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : command.substr(space + 1);
    const auto recno = [&] { return static_cast<uint32_t>(std::stoul(rest)); };
    const auto text = [&] { return rest.substr(rest.find(' ') + 1); };
    if (verb == "replace" || verb == "num" || verb == "delete") {
      eng->GO(recno());
      if (!engine::RLockRecord(area, recno())) return "refused";
      if (verb == "delete") {
        eng->DeleteRec();
      } else {
        eng->PutField(verb == "num" ? "NUM" : "NAME", text());
        eng->ReplaceRec();
      }
      engine::UnLock(area);
      return "ok";
    }
    if (verb == "append") {
      if (!engine::ALock(area)) return "refused";
      eng->ClearRecord();
      eng->PutField("NAME", rest);
      eng->AppendRec();
      engine::UnLock(area);
      return std::to_string(eng->RecNo());
    }
    if (verb == "open") {
      eng->USE(table);
      return "ok";
    }
    return "unknown command";
  };
}

class SharedReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine maker;
    table_ = lock_test::CreatePeople(maker, dir_.File("people.dbf"), 10);
  }
  std::unique_ptr<PeerProcess> StartPeer(PeerOpens opens) {
    std::string table = table_;
    return std::make_unique<PeerProcess>([table, opens] { return WriterPeer(table, opens); });
  }
  std::string NameHere(Engine& eng) { return Trimmed(eng.GetField("NAME")); }

  ScratchDir dir_;
  std::string table_;
};

TEST_F(SharedReadTest, NaturalOrderScanSeesWhatChangedAheadOfIt) {
  Engine here;
  here.USE(table_);
  auto peer = StartPeer(PeerOpens::kWithoutIndex);
  here.GoTop();
  here.SKIP();
  here.SKIP();  // three records read in sequence
  ASSERT_EQ(NameHere(here), "person 3");
  ASSERT_EQ(peer->Ask("replace 5 changed elsewhere"), "ok");
  ASSERT_EQ(peer->Ask("delete 6"), "ok");
  ASSERT_EQ(peer->Ask("append appended elsewhere"), "11");

  here.SKIP();
  EXPECT_EQ(NameHere(here), "person 4");
  here.SKIP();
  EXPECT_EQ(NameHere(here), "changed elsewhere");
  here.SKIP();
  EXPECT_TRUE(here.Deleted());
  ASSERT_EQ(peer->Ask("replace 6 changed again"), "ok");
  here.SKIP(0);  // the current record asked for again
  EXPECT_EQ(NameHere(here), "changed again");

  // The count follows the file at the next recount.
  EXPECT_EQ(here.RecCount(), 11u);
  here.GO(10);
  here.SKIP();
  EXPECT_EQ(NameHere(here), "appended elsewhere");
  here.SKIP();
  EXPECT_TRUE(here.dEOF());
}

TEST_F(SharedReadTest, IndexOrderWalkSeesWhatChangedAheadOfIt) {
  {
    Engine builder;
    lock_test::OpenSharedWithIndex(builder, table_, NameTag());
  }
  Engine here;
  lock_test::OpenSharedWithIndex(here, table_, NameTag());
  engine::SemaphoreOf(here.CurrentArea()).set_timing(lock_test::ShortTiming());
  auto peer = StartPeer(PeerOpens::kWithIndex);
  // Name order: person 1, person 10, person 2, person 3, ...
  here.GoTop();
  here.SKIP();
  here.SKIP();
  ASSERT_EQ(NameHere(here), "person 2");
  ASSERT_EQ(peer->Ask("num 3 333"), "ok");
  here.SKIP();
  EXPECT_EQ(NameHere(here), "person 3");
  EXPECT_EQ(here.GetField("NUM"), "     333");
}

TEST_F(SharedReadTest, TableHeldExclusivelyCannotBeOpenedElsewhere) {
  auto peer = StartPeer(PeerOpens::kWhenTold);
  {
    Engine here;
    here.USE(table_ + " EXCLUSIVE");
    here.GoTop();
    here.SKIP();
    EXPECT_EQ(peer->Ask("open").substr(0, 4), "E32|");
    here.SKIP();
    EXPECT_EQ(NameHere(here), "person 3");
  }
  EXPECT_EQ(peer->Ask("open"), "ok");
  EXPECT_EQ(peer->Ask("replace 3 now it can"), "ok");
}

}  // namespace
