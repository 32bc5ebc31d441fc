// Locks and the semaphore file between real processes: each peer is a
// forked process with its own engine, as another workstation would be.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "lock_test_support.h"
#include "peer_process.h"
#include "platform/clock.h"
#include "platform/file.h"

namespace {

using engine::Engine;
using engine::WorkArea;
using lock_test::PeerProcess;
using lock_test::ScratchDir;

// A peer that opens `table` shared (logged in, with the given waits) and
// understands:
//   rlock N, alock, unlock      -> "1" / "0"
//   append NAME                 -> the new record number (under the append lock)
//   count                       -> the record count
//   name N                      -> NAME of record N, trailing blanks removed
//   read-on, read-off, write-on, write-off -> "ok"
//   changed                     -> "1" when the index changed elsewhere
//   close                       -> "ok" (closes the table)
PeerProcess::Handler TablePeer(const std::string& table, engine::SemaphoreTiming timing) {
  // Runs inside the forked peer; the handler captures the engine's shared_ptr, so the engine, and
  // the WorkArea it owns and the handler refers to, live as long as the handler.
  auto eng = std::make_shared<Engine>();
  eng->USE(table);
  WorkArea& area = eng->CurrentArea();
  // Timing is set before LoginTable, so every semaphore step from the login on uses the given
  // waits.
  engine::SemaphoreOf(area).set_timing(timing);
  engine::LoginTable(area);
  return [eng, &area](const std::string& command) -> std::string {
    // Text after the first space: "rlock 2" gives "2"; with no space, npos + 1 wraps to 0 and the
    // whole command is returned.
    auto arg = [&] { return command.substr(command.find(' ') + 1); };
    auto bit = [](bool b) { return std::string(b ? "1" : "0"); };
    // rfind with position 0 only matches at the start, so this is a prefix test.
    if (command.rfind("rlock ", 0) == 0) {
      return bit(engine::RLockRecord(area, static_cast<uint32_t>(std::stoul(arg()))));
    }
    if (command == "alock") return bit(engine::ALock(area));
    if (command == "unlock") {
      engine::UnLock(area);
      return "1";
    }
    // The peer takes and drops the append lock itself; if it is refused, nothing is written and
    // "refused" is answered.
    if (command.rfind("append ", 0) == 0) {
      if (!engine::ALock(area)) return "refused";
      eng->ClearRecord();
      eng->PutField("NAME", arg());
      eng->AppendRec();
      engine::UnLock(area);
      return std::to_string(eng->RecNo());
    }
    if (command == "count") return std::to_string(eng->RecCount());
    if (command.rfind("name ", 0) == 0) {
      eng->GO(static_cast<uint32_t>(std::stoul(arg())));
      std::string name = eng->GetField("NAME");
      // Trailing blanks are cut; for an all-blank name find_last_not_of gives npos, npos + 1 wraps
      // to 0 and everything is erased.
      return name.erase(name.find_last_not_of(' ') + 1);
    }
    // The four semaphore commands and close fall through to "ok"; any other command is answered
    // "unknown command".
    if (command == "read-on") engine::SetReadSemaphoreProc(area, true);
    else if (command == "read-off") engine::SetReadSemaphoreProc(area, false);
    else if (command == "write-on") engine::SetLockSemaphoreProc(area, true);
    else if (command == "write-off") engine::SetLockSemaphoreProc(area, false);
    else if (command == "changed") return bit(engine::IndexChangedElsewhere(area));
    else if (command == "close") eng->USE("");
    else return "unknown command";
    return "ok";
  };
}

class CrossProcessTest : public ::testing::Test {
 protected:
  // A throwaway engine makes the four-record table; the semaphore file sits beside it as
  // people.@S@, which the tests read directly.
  void SetUp() override {
    Engine maker;
    table_ = lock_test::CreatePeople(maker, dir_.File("people.dbf"), 4);
    semaphore_ = dir_.File("people.@S@");
  }

  // The table path is copied into the factory, so the factory does not depend on the fixture.
  std::unique_ptr<PeerProcess> StartPeer(
      engine::SemaphoreTiming timing = lock_test::ShortTiming()) {
    std::string table = table_;
    return std::make_unique<PeerProcess>([table, timing] { return TablePeer(table, timing); });
  }

  // The same opening steps as TablePeer, with the short timing, so this process and the peer
  // behave as two workstations.
  WorkArea& OpenHere(Engine& eng) {
    eng.USE(table_);
    WorkArea& area = eng.CurrentArea();
    engine::SemaphoreOf(area).set_timing(lock_test::ShortTiming());
    engine::LoginTable(area);
    return area;
  }

  ScratchDir dir_;
  std::string table_;
  std::string semaphore_;
};

TEST_F(CrossProcessTest, RecordLockIsRefusedElsewhereUntilUnlocked) {
  auto peer = StartPeer();
  Engine here;
  WorkArea& area = OpenHere(here);
  ASSERT_TRUE(engine::RLockRecord(area, 2));

  // The refusal comes back in under 2000 ticks: record locks do not wait for the holder.
  uint64_t start = platform::TickCount();
  EXPECT_EQ(peer->Ask("rlock 2"), "0");
  EXPECT_LT(platform::TickCount() - start, 2000u);  // refused at once, no waiting
  EXPECT_EQ(peer->Ask("rlock 3"), "1");              // other records coexist
  EXPECT_FALSE(engine::RLockRecord(area, 3));
  // An append lock is refused to a process that still holds record locks.
  EXPECT_EQ(peer->Ask("alock"), "0");                 // it holds record locks

  engine::UnLock(area);
  EXPECT_EQ(peer->Ask("rlock 2"), "1");
  EXPECT_FALSE(engine::RLockRecord(area, 2));
  EXPECT_EQ(peer->Ask("unlock"), "1");
  EXPECT_TRUE(engine::RLockRecord(area, 2));
}

TEST_F(CrossProcessTest, OnlyOneProcessHoldsTheAppendLock) {
  auto peer = StartPeer();
  Engine here;
  WorkArea& area = OpenHere(here);
  ASSERT_TRUE(engine::ALock(area));
  EXPECT_EQ(peer->Ask("alock"), "0");
  EXPECT_EQ(peer->Ask("append refused"), "refused");
  engine::UnLock(area);
  EXPECT_EQ(peer->Ask("alock"), "1");
  EXPECT_FALSE(engine::ALock(area));
}

// Leaving the block destroys the peer and ends its process; the system then releases its locks, so
// record 1 can be locked here.
TEST_F(CrossProcessTest, LocksOfAProcessThatEndsAreReleased) {
  Engine here;
  WorkArea& area = OpenHere(here);
  {
    auto peer = StartPeer();
    ASSERT_EQ(peer->Ask("rlock 1"), "1");
    EXPECT_FALSE(engine::RLockRecord(area, 1));
  }
  EXPECT_TRUE(engine::RLockRecord(area, 1));
}

// RecCount and GO see the peer's append without reopening the table, and the peer sees appends
// made here.
TEST_F(CrossProcessTest, AppendedRecordIsCountedAndReachableElsewhereAtOnce) {
  auto peer = StartPeer();
  Engine here;
  OpenHere(here);
  EXPECT_EQ(here.RecCount(), 4u);
  EXPECT_EQ(peer->Ask("append from the peer"), "5");
  EXPECT_EQ(here.RecCount(), 5u);
  here.GO(5);
  EXPECT_EQ(here.GetField("NAME"), "from the peer       ");

  ASSERT_TRUE(engine::ALock(here.CurrentArea()));
  here.ClearRecord();
  here.PutField("NAME", "from here");
  here.AppendRec();
  engine::UnLock(here.CurrentArea());
  EXPECT_EQ(peer->Ask("count"), "6");
  EXPECT_EQ(peer->Ask("name 6"), "from here");
}

// Appends under an append lock held without a break do not look at the file
// size again (nobody else can append meanwhile); once the lock was let go,
// the next append counts what others appended in between.
TEST_F(CrossProcessTest, AppendsAfterTheAppendLockWasLetGoCountOthersRecords) {
  auto peer = StartPeer();
  Engine here;
  WorkArea& area = OpenHere(here);
  auto append = [&](const std::string& name) {
    here.ClearRecord();
    here.PutField("NAME", name);
    here.AppendRec();
    return here.RecNo();
  };
  ASSERT_TRUE(engine::ALock(area));
  EXPECT_EQ(append("here 1"), 5u);
  EXPECT_EQ(append("here 2"), 6u);
  EXPECT_EQ(peer->Ask("append refused?"), "refused");
  engine::UnLock(area);
  EXPECT_EQ(peer->Ask("append from the peer"), "7");
  ASSERT_TRUE(engine::ALock(area));
  EXPECT_EQ(append("here 3"), 8u);
  engine::UnLock(area);
  EXPECT_EQ(peer->Ask("count"), "8");
  EXPECT_EQ(peer->Ask("name 7"), "from the peer");
  EXPECT_EQ(peer->Ask("name 8"), "here 3");
}

// The semaphore file's first byte counts the processes logged in: 2 with both open, 1 once this
// one closes, and the file is deleted when the peer, the last one, closes.
TEST_F(CrossProcessTest, LastCloserDeletesTheSemaphoreFile) {
  auto peer = StartPeer();
  Engine here;
  OpenHere(here);
  EXPECT_EQ(lock_test::ReadBytes(semaphore_)[0], 2);
  here.USE("");
  EXPECT_TRUE(platform::FileExists(semaphore_));
  EXPECT_EQ(lock_test::ReadBytes(semaphore_)[0], 1);
  EXPECT_EQ(peer->Ask("close"), "ok");
  EXPECT_FALSE(platform::FileExists(semaphore_));
}

TEST_F(CrossProcessTest, WriteBracketKeepsAReaderElsewhereOutUntilReleased) {
  auto peer = StartPeer();
  Engine here;
  WorkArea& area = OpenHere(here);
  // While this write bracket is held, the peer's read-on fails after its short wait.
  engine::WriteBracket write(area);
  std::string refused = peer->Ask("read-on");
  const std::string expected = " second timeout: Cannot lock index semaphore file: " +
                               semaphore_ + " INCREAD\r\n";
  // The answer is "E1202|", then a number of seconds, then the message naming the semaphore file
  // and INCREAD; find_first_not_of skips that number.
  ASSERT_EQ(refused.substr(0, 6), "E1202|") << refused;
  const std::size_t text = refused.find_first_not_of("0123456789.", 6);
  EXPECT_EQ(refused.substr(text, expected.size()), expected);
  EXPECT_EQ(peer->Ask("changed"), "0");
  write.Release();
  EXPECT_EQ(peer->Ask("read-on"), "ok");
  // Only after the write bracket ends does the peer report that the index changed elsewhere.
  EXPECT_EQ(peer->Ask("changed"), "1");
  EXPECT_EQ(peer->Ask("read-off"), "ok");
}

TEST_F(CrossProcessTest, WriterElsewhereWaitsForTheReaderAndThenGetsIn) {
  // The peer waits up to 30000 ms to write; Send does not wait for its answer, and no answer
  // within 300 ms shows it is blocked by this read bracket.
  engine::SemaphoreTiming patient = lock_test::ShortTiming();
  patient.writer_timeout_ms = 30000;
  auto peer = StartPeer(patient);
  Engine here;
  WorkArea& area = OpenHere(here);
  engine::ReadBracket read(area);
  peer->Send("write-on");
  EXPECT_FALSE(peer->HasAnswer(300));  // still waiting for this reader
  read.Release();
  EXPECT_EQ(peer->Answer(), "ok");
  // Now this process must wait in turn; its short waits give up.
  EXPECT_THROW(engine::SetReadSemaphoreProc(area, true), engine::EngineError);
  EXPECT_EQ(peer->Ask("write-off"), "ok");
  // After the peer's write-off, a new read bracket gets in and reports the peer's change.
  engine::ReadBracket again(area);
  EXPECT_TRUE(engine::IndexChangedElsewhere(area));
  again.Release();
}

}  // namespace
