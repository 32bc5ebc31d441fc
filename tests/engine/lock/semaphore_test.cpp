// The semaphore file within one process: two engines are two openers, like
// two workstations (their handles exclude each other as other processes'
// handles do).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "engine/lock/semaphore.h"
#include "engine/lock/semaphore_path.h"
#include "lock_test_support.h"
#include "platform/file.h"

namespace {

using engine::Engine;
using engine::EngineError;
using engine::SemaphoreAction;
using engine::WorkArea;
using lock_test::ReadBytes;
using lock_test::ScratchDir;
using lock_test::WriteBytes;

// Builds the four bytes the tests expect in the semaphore file: the login count, the access count,
// then the change counter low byte first. For example, Bytes(1, 0, 78) gives {1, 0, 78, 0}, and a
// change of 0x1234 would give {.., 0x34, 0x12}.
std::vector<uint8_t> Bytes(uint8_t login, uint8_t access, uint16_t change) {
  return {login, access, static_cast<uint8_t>(change & 0xFF),
          static_cast<uint8_t>(change >> 8)};
}

// Each test gets its own scratch folder with a fresh people table. The later counts of 4 and then
// 5 records after single appends show that the table starts with three records.
class SemaphoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine maker;
    table_ = lock_test::CreatePeople(maker, dir_.File("people.dbf"), 3);
    // This is the default place of the semaphore file, beside the table under the table's name,
    // which the path test below also expects. Tests that set a semaphore folder look elsewhere.
    semaphore_ = dir_.File("people.@S@");
  }

  // Opens the table shared in `eng` and logs in, with short waits.
  WorkArea& OpenShared(Engine& eng) {
    eng.USE(table_);
    WorkArea& area = eng.CurrentArea();
    // The short timing has to be set before LoginTable, because login itself may wait for the
    // database lock (see the login test near the end). Otherwise a refused wait would take the
    // full default time.
    engine::SemaphoreOf(area).set_timing(lock_test::ShortTiming());
    engine::LoginTable(area);
    return area;
  }

  // Returns the file's raw bytes so that whole states can be compared against Bytes(login, access,
  // change) in one check.
  std::vector<uint8_t> Semaphore() const { return ReadBytes(semaphore_); }

  // Runs the action and returns the EngineError it throws. When nothing is thrown it returns
  // number 0 with an empty detail, so an expected 1202 or 254 fails plainly, and EXPECT_NE(..., 0)
  // reads as "it threw".
  template <class Action>
  static EngineError ErrorOf(Action action) {
    try {
      action();
    } catch (const EngineError& error) {
      return error;
    }
    return EngineError(0, "");
  }

  ScratchDir dir_;
  std::string table_;
  std::string semaphore_;
};

// An empty folder keeps the file beside the table. A folder, with or without a trailing slash,
// replaces the directory. The ".dbf" extension gives way to ".@S@", and a name without an
// extension gets ".@S@" added, without taking the dot in "my.data" for an extension.
TEST(SemaphorePathTest, BesideTheTableOrInTheSemaphoreFolder) {
  EXPECT_EQ(engine::SemaphorePath("/data/vrTable1.dbf", ""), "/data/vrTable1.@S@");
  EXPECT_EQ(engine::SemaphorePath("/data/vrTable1.dbf", "/tmp"), "/tmp/vrTable1.@S@");
  EXPECT_EQ(engine::SemaphorePath("/data/vrTable1.dbf", "/tmp/"), "/tmp/vrTable1.@S@");
  EXPECT_EQ(engine::SemaphorePath("/my.data/table", ""), "/my.data/table.@S@");
}

// A time-out text without the seconds it begins with ("0.5", "10").
std::string WithoutWaitedSeconds(const std::string& text) {
  // Skips the leading digits and dots of the waited time, so "0.5 second timeout..." becomes "
  // second timeout...". The rest of the text can then be compared exactly even though the waited
  // time varies.
  return text.substr(text.find_first_not_of("0123456789."));
}

// The login count follows the openers: 1, 2, back to 1 after a closes, and b's close as last
// opener removes the file instead of leaving a count of 0.
TEST_F(SemaphoreTest, OpenersAreCountedAndTheLastOneDeletesTheFile) {
  Engine a, b;
  OpenShared(a);
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
  OpenShared(b);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 0));
  a.USE("");
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
  b.USE("");
  EXPECT_FALSE(platform::FileExists(semaphore_));
}

// The second Login from the same area leaves the count at 1, so a repeated login cannot inflate
// the count that decides when the file is deleted.
TEST_F(SemaphoreTest, LoginTwiceCountsOnce) {
  Engine a;
  WorkArea& area = OpenShared(a);
  engine::HandleSemafore(area, SemaphoreAction::Login);
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
}

// With a semaphore folder set, the file goes there under the table's name and nothing appears
// beside the table. The last close deletes it in the folder.
TEST_F(SemaphoreTest, SemaphoreFolderHoldsTheFileUnderTheTableName) {
  ScratchDir elsewhere;
  Engine a;
  a.settings().semaphore_folder = elsewhere.path();
  OpenShared(a);
  EXPECT_FALSE(platform::FileExists(semaphore_));
  EXPECT_EQ(ReadBytes(elsewhere.File("people.@S@")), Bytes(1, 0, 0));
  a.USE("");
  EXPECT_FALSE(platform::FileExists(elsewhere.File("people.@S@")));
}

// An exclusive opener runs login, both brackets and a record lock without ever creating the file.
// A shared read-only override does not log in either, and its read bracket also leaves no file.
TEST_F(SemaphoreTest, ExclusiveAndReadOnlyFallbackTablesTakeNoPart) {
  {
    Engine a;
    a.USE(table_ + " EXCLUSIVE");
    WorkArea& area = a.CurrentArea();
    engine::LoginTable(area);
    engine::HandleSemafore(area, SemaphoreAction::Login);
    engine::SetReadSemaphoreProc(area, true);
    engine::SetLockSemaphoreProc(area, true);
    EXPECT_TRUE(engine::RLockRecord(area, 1));
    engine::SetLockSemaphoreProc(area, false);
    engine::SetReadSemaphoreProc(area, false);
    EXPECT_FALSE(platform::FileExists(semaphore_));
  }
  {
    Engine a;
    a.settings().open_mode_override = engine::kAccessSharedReadOnly;
    WorkArea& area = OpenShared(a);
    EXPECT_FALSE(engine::SemaphoreOf(area).logged_in());
    engine::SetReadSemaphoreProc(area, true);
    engine::SetReadSemaphoreProc(area, false);
    EXPECT_FALSE(platform::FileExists(semaphore_));
  }
}

// Counts left by processes that have all ended, today or earlier, block
// nobody: the file is held by no handle, so the login count starts again;
// the access count is left for the next writer to take over (and to repair
// the index), the change count goes on.
TEST_F(SemaphoreTest, FileThatNobodyHoldsStartsAgainWhateverItsDate) {
  // Runs the same checks for a leftover of today and of yesterday: the outcome must not depend on
  // the file's date.
  for (int days_back : {0, 1}) {
    SCOPED_TRACE(days_back);
    WriteBytes(semaphore_, Bytes(3, 2, 77));
    if (days_back > 0) lock_test::Backdate(semaphore_, days_back);
    Engine a;
    a.settings().semaphore_timing = lock_test::ShortTiming();
    // The 10 ms grace lets the leftover access count of 2 be judged dead almost at once, so the
    // write bracket below takes over instead of timing out.
    a.settings().semaphore_timing.stale_grace_ms = 10;
    a.USE(table_);
    WorkArea& area = a.CurrentArea();
    engine::LoginTable(area);
    // No handle held the file, so login restarts the count at 1, while the access count 2 and the
    // change counter 77 are kept. The change is taken as already seen, so it is not reported as a
    // change.
    EXPECT_EQ(Semaphore(), Bytes(1, 2, 77));
    EXPECT_FALSE(engine::SemaphoreOf(area).ChangedSinceLastRead());
    int recoveries = 0;
    engine::SemaphoreOf(area).SetRecoveryHandler([&] { ++recoveries; });
    engine::SetLockSemaphoreProc(area, true);
    engine::SetLockSemaphoreProc(area, false);
    // The takeover calls the recovery handler exactly once. It clears the access count to 0, and
    // closing the bracket moves the change counter from 77 to 78.
    EXPECT_EQ(recoveries, 1);
    EXPECT_EQ(Semaphore(), Bytes(1, 0, 78));
    a.USE("");
    EXPECT_FALSE(platform::FileExists(semaphore_));
  }
}

// The holder keeps the file open with DenyNone, so its counts are believed: login goes from 3 to
// 4, and 77 becomes the last change seen.
TEST_F(SemaphoreTest, FileHeldOpenElsewhereIsTrusted) {
  WriteBytes(semaphore_, Bytes(3, 0, 77));
  platform::File holder;
  ASSERT_EQ(holder.Open(semaphore_, platform::FileAccess::ReadWrite,
                        platform::FileShare::DenyNone), 0);
  Engine a;
  WorkArea& area = OpenShared(a);
  EXPECT_EQ(Semaphore(), Bytes(4, 0, 77));
  EXPECT_EQ(engine::SemaphoreOf(area).last_change_seen(), 77);
}

// a's own handle keeps the backdated file open, so b's login adds to the count (2) instead of
// starting over.
TEST_F(SemaphoreTest, FileOfAnEarlierDayStillOpenElsewhereIsKept) {
  Engine a, b;
  OpenShared(a);
  lock_test::Backdate(semaphore_, 1);
  OpenShared(b);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 0));
}

// Before login the answer comes from the file and its holders; after login it comes from the login
// count, where a count of 2 means someone else and 1 means only this opener.
TEST_F(SemaphoreTest, OpenElsewhereFollowsTheFileBeforeLoginAndTheCountAfter) {
  Engine a, b;
  a.USE(table_);
  WorkArea& area = a.CurrentArea();
  EXPECT_FALSE(engine::IsTableOpenElsewhere(area));

  // A leftover of an earlier day that nobody holds is removed on the way.
  WriteBytes(semaphore_, Bytes(1, 0, 0));
  lock_test::Backdate(semaphore_, 2);
  // The check itself deletes a leftover of an earlier day that nobody holds.
  EXPECT_FALSE(engine::IsTableOpenElsewhere(area));
  EXPECT_FALSE(platform::FileExists(semaphore_));

  OpenShared(b);
  EXPECT_TRUE(engine::IsTableOpenElsewhere(area));
  engine::LoginTable(area);
  EXPECT_TRUE(engine::IsTableOpenElsewhere(area));  // login count 2
  b.USE("");
  EXPECT_FALSE(engine::IsTableOpenElsewhere(area));  // only this one
  a.USE("");

  // A leftover of today that nobody holds is not "in use" either; one whose
  // access count tells of a process that died inside the protocol stays for
  // the next writer.
  WriteBytes(semaphore_, Bytes(1, 1, 0));
  // A leftover of today with an access count of 1 is reported as not in use, yet it is kept for
  // the next writer's takeover. The same leftover with access 0 is deleted by the check.
  a.USE(table_);
  EXPECT_FALSE(engine::IsTableOpenElsewhere(a.CurrentArea()));
  EXPECT_TRUE(platform::FileExists(semaphore_));
  WriteBytes(semaphore_, Bytes(1, 0, 0));
  EXPECT_FALSE(engine::IsTableOpenElsewhere(a.CurrentArea()));
  EXPECT_FALSE(platform::FileExists(semaphore_));

  // A file held by another handle is in use, but not to an exclusive opener.
  WriteBytes(semaphore_, Bytes(1, 0, 0));
  platform::File holder;
  ASSERT_EQ(holder.Open(semaphore_, platform::FileAccess::Read,
                        platform::FileShare::DenyNone), 0);
  // The read-only holder is enough to count as another user for a shared opener. Reopened
  // exclusive, the same table reports false even though the holder is still there.
  EXPECT_TRUE(engine::IsTableOpenElsewhere(a.CurrentArea()));
  a.USE(table_ + " EXCLUSIVE");
  EXPECT_FALSE(engine::IsTableOpenElsewhere(a.CurrentArea()));
}

// Nested read brackets of one area count once: ra's two opens give access 1, rb makes it 2. ra's
// inner close leaves 2, and only its outer close drops the count to 1.
TEST_F(SemaphoreTest, ReadBracketCountsTheReaderOnceAtTheOutermostLevel) {
  Engine a, b;
  WorkArea& ra = OpenShared(a);
  WorkArea& rb = OpenShared(b);
  engine::SetReadSemaphoreProc(ra, true);
  engine::SetReadSemaphoreProc(ra, true);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));
  engine::SetReadSemaphoreProc(rb, true);
  EXPECT_EQ(Semaphore(), Bytes(2, 2, 0));
  engine::SetReadSemaphoreProc(ra, false);
  EXPECT_EQ(Semaphore(), Bytes(2, 2, 0));
  engine::SetReadSemaphoreProc(ra, false);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));
  engine::SetReadSemaphoreProc(rb, false);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 0));
}

// The reader's access count of 1 blocks the writer until the time-out. The error is 1202, it is
// also recorded in b's error list, and no bracket depth or count is left behind.
TEST_F(SemaphoreTest, WriterWaitsForReadersAndGivesUpWithTheTimeoutText) {
  Engine a, b;
  WorkArea& reader = OpenShared(a);
  WorkArea& writer = OpenShared(b);
  engine::SetReadSemaphoreProc(reader, true);
  EngineError error = ErrorOf([&] { engine::SetLockSemaphoreProc(writer, true); });
  EXPECT_EQ(error.number(), 1202);
  // The time-out names the time actually waited.
  EXPECT_EQ(WithoutWaitedSeconds(error.detail()),
            " second timeout, cannot read: " + semaphore_ +
                "\r\nPossible cause: Other user's program has terminated abnormally."
                "\r\nCure: Log all users of this application off the network,"
                "\r\nthen delete " + semaphore_);
  EXPECT_EQ(b.errors().LastErrorNumber(), 1202);
  // The failed bracket did not open: nothing to close, and no count left.
  EXPECT_EQ(engine::SemaphoreOf(writer).write_bracket_depth(), 0);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));

  engine::SetReadSemaphoreProc(reader, false);
  // Once the reader is gone the writer gets in. The access byte then reads 1 while the writer
  // holds the semaphore.
  engine::SetLockSemaphoreProc(writer, true);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));
  EXPECT_TRUE(engine::SemaphoreOf(writer).holds_semaphore());
}

TEST_F(SemaphoreTest, WriterKeepsReadersOutAndTheyNoticeTheChange) {
  Engine a, b;
  WorkArea& reader = OpenShared(a);
  WorkArea& writer = OpenShared(b);
  engine::SetLockSemaphoreProc(writer, true);
  engine::SetLockSemaphoreProc(writer, true);  // nested: nothing more
  // The nested write bracket keeps the semaphore, so the reader's IncRead gives up with 1202. The
  // detail names the INCREAD action and lock result code 33.
  EngineError error = ErrorOf([&] { engine::SetReadSemaphoreProc(reader, true); });
  EXPECT_EQ(error.number(), 1202);
  EXPECT_EQ(WithoutWaitedSeconds(error.detail()), " second timeout: Cannot lock index semaphore file: " +
                                semaphore_ +
                                " INCREAD\r\nPossible cause: Network lock limit "
                                "exceeded\r\n Lock result code: 33");
  EXPECT_EQ(engine::SemaphoreOf(reader).read_bracket_depth(), 0);

  // Only the outer close releases the semaphore and moves the change counter from 0 to 1. The
  // writer does not see its own change as one made elsewhere.
  engine::SetLockSemaphoreProc(writer, false);
  EXPECT_TRUE(engine::SemaphoreOf(writer).holds_semaphore());
  engine::SetLockSemaphoreProc(writer, false);
  EXPECT_FALSE(engine::SemaphoreOf(writer).holds_semaphore());
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 1));
  EXPECT_FALSE(engine::IndexChangedElsewhere(writer));  // its own change

  // The reader sees the change inside its bracket until MarkIndexChangesSeen. Releasing the read
  // bracket leaves the counter at 1.
  engine::ReadBracket read(reader);
  EXPECT_TRUE(engine::IndexChangedElsewhere(reader));
  engine::MarkIndexChangesSeen(reader);
  EXPECT_FALSE(engine::IndexChangedElsewhere(reader));
  read.Release();
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 1));
}

// An append under ALock and a replace each move the change counter by one (0, then 1, then 2).
// DeleteRec changes no keys and adds nothing.
TEST_F(SemaphoreTest, EveryRecordWriteOfALoggedInTableHoldsTheWriteBracket) {
  Engine a, b;
  WorkArea& writer = OpenShared(a);
  WorkArea& reader = OpenShared(b);
  int reloads = 0;
  engine::SemaphoreOf(reader).SetChangeHandler([&] { ++reloads; });

  ASSERT_TRUE(engine::ALock(writer));
  a.ClearRecord();
  a.PutField("NAME", "new");
  a.AppendRec();
  engine::UnLock(writer);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 1));
  a.GO(2);
  ASSERT_TRUE(engine::RLock(writer));
  a.PutField("NAME", "changed");
  a.ReplaceRec();
  a.DeleteRec();  // no keys change: no bracket
  engine::UnLock(writer);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 2));

  // The reader takes the changes in once, when its outermost bracket opens.
  {
    // Two writes, yet the change handler runs once: at the outer bracket, not the inner one. The
    // later bracket finds nothing new, so reloads stays 1.
    engine::ReadBracket outer(reader);
    engine::ReadBracket inner(reader);
  }
  engine::SetReadSemaphoreProc(reader, true);
  engine::SetReadSemaphoreProc(reader, false);
  EXPECT_EQ(reloads, 1);
  EXPECT_FALSE(engine::IndexChangedElsewhere(reader));

  // A write refused by a reader elsewhere writes nothing.
  engine::SetReadSemaphoreProc(reader, true);
  ASSERT_TRUE(engine::ALock(writer));
  a.ClearRecord();
  // The reader's open bracket makes the append fail with 1202, and b still counts 4 records. The
  // ALock taken above is still held, so the retry after the reader leaves appends the fifth
  // record.
  EXPECT_EQ(ErrorOf([&] { a.AppendRec(); }).number(), 1202);
  EXPECT_EQ(b.RecCount(), 4u);
  engine::SetReadSemaphoreProc(reader, false);
  a.AppendRec();
  EXPECT_EQ(b.RecCount(), 5u);
}

// A change handler that throws on its first call leaves the read bracket unopened: depth 0 and
// access count 0.
TEST_F(SemaphoreTest, FailingChangeHandlerLeavesTheBracketClosedAndRetries) {
  Engine a, b;
  WorkArea& writer = OpenShared(a);
  WorkArea& reader = OpenShared(b);
  int calls = 0;
  engine::SemaphoreOf(reader).SetChangeHandler([&] {
    if (++calls == 1) throw EngineError(100, "Error reading index file:  x [ReadAnchorNodes]");
  });
  engine::SetLockSemaphoreProc(writer, true);
  engine::SetLockSemaphoreProc(writer, false);
  EXPECT_EQ(ErrorOf([&] { engine::SetReadSemaphoreProc(reader, true); }).number(), 100);
  EXPECT_EQ(engine::SemaphoreOf(reader).read_bracket_depth(), 0);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 1));
  // The change was not marked as seen after the failure, so the next open calls the handler again,
  // for a total of two calls.
  engine::SetReadSemaphoreProc(reader, true);
  EXPECT_EQ(calls, 2);
  engine::SetReadSemaphoreProc(reader, false);
}

// The counter steps 0→1 and 65533→65534, then wraps from 65534 to 0, skipping 65535. A stored
// 65535 also becomes 0. The login count starts from 0 here, so the expected file shows 1.
TEST_F(SemaphoreTest, ChangeCounterWrapsAfter65534ToZero) {
  struct Case {
    uint16_t before, after;
  } cases[] = {{0, 1}, {65533, 65534}, {65534, 0}, {65535, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    WriteBytes(semaphore_, Bytes(0, 0, c.before));
    platform::File holder;  // in use, so its counter is taken as it is
    ASSERT_EQ(holder.Open(semaphore_, platform::FileAccess::ReadWrite,
                          platform::FileShare::DenyNone), 0);
    Engine a;
    WorkArea& area = OpenShared(a);
    engine::WriteBracket write(area);
    write.Release();
    EXPECT_EQ(Semaphore(), Bytes(1, 0, c.after));
    EXPECT_EQ(engine::SemaphoreOf(area).last_change_seen(), c.after);
  }
}

// A read inside the area's own write adds nothing to the access count of 1. Closing the write then
// bumps the change counter to 1.
TEST_F(SemaphoreTest, ReadInsideOwnWriteDoesNotRegister) {
  Engine a;
  WorkArea& area = OpenShared(a);
  engine::SetLockSemaphoreProc(area, true);
  engine::SetReadSemaphoreProc(area, true);
  EXPECT_EQ(Semaphore(), Bytes(1, 1, 0));
  engine::SetReadSemaphoreProc(area, false);
  engine::SetLockSemaphoreProc(area, false);
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 1));
}

// The area's own reader count does not block its write, and closing the write keeps that reader
// registered (access 1, change 1). Another area's writer is therefore still refused.
TEST_F(SemaphoreTest, WriteInsideOwnReadNeitherWaitsNorLosesTheReader) {
  Engine a, b;
  WorkArea& area = OpenShared(a);
  WorkArea& other = OpenShared(b);
  engine::SetReadSemaphoreProc(area, true);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));
  engine::SetLockSemaphoreProc(area, true);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 0));
  engine::SetLockSemaphoreProc(area, false);
  EXPECT_EQ(Semaphore(), Bytes(2, 1, 1));  // still reading
  EXPECT_NE(ErrorOf([&] { engine::SetLockSemaphoreProc(other, true); }).number(), 0);
  engine::SetReadSemaphoreProc(area, false);
  EXPECT_EQ(Semaphore(), Bytes(2, 0, 1));
}

// Each unbalanced close throws 254 with its own detail and is recorded as the last error number.
TEST_F(SemaphoreTest, UnbalancedBracketsAndActionsGive254) {
  Engine a;
  WorkArea& area = OpenShared(a);
  struct Case {
    const char* name;
    std::function<void()> action;
    std::string detail;
  } cases[] = {
      {"read bracket", [&] { engine::SetReadSemaphoreProc(area, false); },
       "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]"},
      {"write bracket", [&] { engine::SetLockSemaphoreProc(area, false); },
       "Non-symmetrical Lock-Unlock [SetLockSemaphoreProc]"},
      {"DECREAD", [&] { engine::HandleSemafore(area, SemaphoreAction::DecRead); },
       "Unbalanced IncRead/DecRead for semaphore file: " + semaphore_ + " DECREAD"},
      {"UNLOCKSEMAPHORE",
       [&] { engine::HandleSemafore(area, SemaphoreAction::UnlockSemaphore); },
       "Unbalanced Lock/Unlock for semaphore file: " + semaphore_ + " UNLOCKSEMAPHORE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineError error = ErrorOf(c.action);
    EXPECT_EQ(error.number(), 254);
    EXPECT_EQ(error.detail(), c.detail);
    EXPECT_EQ(a.errors().LastErrorNumber(), 254);
  }
  // The full message puts "Error # 254 (...)" and CRLF before the detail.
  EXPECT_EQ(ErrorOf([&] { engine::SetReadSemaphoreProc(area, false); }).message(),
            "Error # 254 (Quillon internal error)\r\n"
            "Non-symmetrical Lock-Unlock [SetReadSemaphoreProc]");
  // Nothing was left behind.
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
  engine::SetReadSemaphoreProc(area, true);
  engine::SetReadSemaphoreProc(area, false);
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
}

// Without login, every action returns without error and no file is created.
TEST_F(SemaphoreTest, ActionsBeforeLoginDoNothing) {
  Engine a;
  a.USE(table_);
  WorkArea& area = a.CurrentArea();
  for (SemaphoreAction action :
       {SemaphoreAction::IncRead, SemaphoreAction::DecRead, SemaphoreAction::LockSemaphore,
        SemaphoreAction::UnlockSemaphore, SemaphoreAction::Logout}) {
    EXPECT_NO_THROW(engine::HandleSemafore(area, action));
  }
  EXPECT_FALSE(platform::FileExists(semaphore_));
}

// The engine-level overload with no table in use throws 215, naming work area 1. With a table
// open, the same calls act on the current area, and Logout as last opener deletes the file.
TEST_F(SemaphoreTest, EngineLevelCallsActOnTheCurrentTable) {
  Engine a;
  EngineError error = ErrorOf([&] { engine::HandleSemafore(a, SemaphoreAction::Login); });
  EXPECT_EQ(error.number(), 215);
  EXPECT_EQ(error.detail(), "No database in use [HandleSemafore]  WorkArea = 1");
  OpenShared(a);
  engine::SetReadSemaphoreProc(a, true);
  EXPECT_EQ(Semaphore(), Bytes(1, 1, 0));
  engine::SetReadSemaphoreProc(a, false);
  engine::SetLockSemaphoreProc(a, true);
  engine::SetLockSemaphoreProc(a, false);
  engine::HandleSemafore(a, SemaphoreAction::Logout);
  EXPECT_FALSE(platform::FileExists(semaphore_));
}

TEST_F(SemaphoreTest, ClosingInsideBracketsLeavesTheFileClean) {
  Engine a, b;
  OpenShared(a);
  WorkArea& reader = OpenShared(b);
  {
    // Closing the table logs the reader out and takes its access count with it, so the guard's
    // destructor has nothing to undo and login 1, access 0 remains.
    engine::ReadBracket read(reader);
    b.USE("");  // closed inside the bracket; the guard finds nothing to do
  }
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));

  WorkArea& writer = OpenShared(b);
  // Closing inside an open write bracket ends the write, so the counter moves to 1 and readers see
  // a change.
  engine::SetLockSemaphoreProc(writer, true);
  b.USE("");
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 1));  // the write ended, readers notice
}

TEST_F(SemaphoreTest, LoginWaitsForTheDatabaseLockAndGivesUp) {
  Engine a;
  a.USE(table_);
  WorkArea& area = a.CurrentArea();
  engine::SemaphoreOf(area).set_timing(lock_test::ShortTiming());
  platform::File other;
  ASSERT_EQ(other.Open(table_, platform::FileAccess::ReadWrite,
                       platform::FileShare::DenyNone), 0);
  // Another handle holds this one byte of the table, and login has to lock it too, as the "Cannot
  // lock database" text below shows.
  ASSERT_EQ(other.TryLockRange(0x40000000, 1), 0);
  // Login gives up with 1202. The detail starts with the fixed text and ends with " seconds)"
  // after the waited time, and the area is not logged in. Once the byte is free, a retry logs in
  // with count 1.
  EngineError error = ErrorOf([&] { engine::LoginTable(area); });
  EXPECT_EQ(error.number(), 1202);
  const std::string text =
      "Cannot lock database for: " + semaphore_ + " Action=LOGIN [Database Semaphore] (waited ";
  EXPECT_EQ(error.detail().substr(0, text.size()), text);
  EXPECT_EQ(error.detail().substr(error.detail().size() - 9), " seconds)");
  EXPECT_FALSE(engine::SemaphoreOf(area).logged_in());
  other.UnlockRange(0x40000000, 1);
  engine::LoginTable(area);
  EXPECT_EQ(Semaphore(), Bytes(1, 0, 0));
}

// A semaphore file that cannot be made (here a missing folder; a read-only
// folder or a full disk alike): a table opened only to read is read at once
// without the protocol; one opened to write gets the file's error (the data
// module then opens it read-only).
TEST_F(SemaphoreTest, SemaphoreFileThatCannotBeMadeLeavesReadsWithoutLogin) {
  Engine a;
  a.settings().semaphore_folder = dir_.File("missing/folder");
  a.settings().semaphore_timing = lock_test::ShortTiming();
  WorkArea& area = a.CurrentArea();
  engine::OpenOptions read_only;
  read_only.read_only = true;
  // A read-only open whose semaphore file cannot be made defers login instead of failing, and its
  // read bracket goes ahead without the protocol.
  area.Open(table_, read_only);
  engine::LoginTable(area);
  EXPECT_FALSE(engine::SemaphoreOf(area).logged_in());
  EXPECT_TRUE(engine::SemaphoreOf(area).login_deferred());
  { engine::ReadBracket read(area); }
  a.USE("");

  a.USE(table_);
  // A writable open instead gets error 3, with a detail that starts "Cannot open" and ends with
  // the file path and " LOGIN".
  EngineError error = ErrorOf([&] { engine::LoginTable(a.CurrentArea()); });
  // Path not found: from the exclusive test ("Cannot open: ") or, where the
  // system cannot tell a missing folder from a missing file, from the
  // creation ("Cannot open/create: ").
  EXPECT_EQ(error.number(), 3);
  EXPECT_EQ(error.detail().rfind("Cannot open", 0), 0u) << error.detail();
  const std::string tail = dir_.File("missing/folder/people.@S@") + " LOGIN";
  EXPECT_EQ(error.detail().substr(error.detail().size() - tail.size()), tail);
  // The database lock was given back.
  platform::File other;
  ASSERT_EQ(other.Open(table_, platform::FileAccess::ReadWrite,
                       platform::FileShare::DenyNone), 0);
  // Locking the same byte from another handle succeeds, which shows that the failed login gave the
  // database lock back.
  EXPECT_EQ(other.TryLockRange(0x40000000, 1), 0);
}

}  // namespace
