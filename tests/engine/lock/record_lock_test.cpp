// Record locks, the append lock and what a shared table requires before a
// write, within one process (two engines are two handles, like two
// workstations).

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine/lock/lock_ranges.h"
#include "engine/lock/record_locks.h"
#include "lock_test_support.h"
#include "platform/file.h"

namespace {

using engine::ALock;
using engine::Engine;
using engine::EngineError;
using engine::IsLocked;
using engine::LockState;
using engine::RLock;
using engine::RLockRecord;
using engine::UnLock;
using lock_test::ScratchDir;

// Each test gets a five-record table opened without EXCLUSIVE in two engines, a_ and b_, which act
// as two workstations on one file.
class RecordLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine maker;
    table_ = lock_test::CreatePeople(maker, dir_.File("people.dbf"), 5);
    a_.USE(table_);
    b_.USE(table_);
  }

  // A third handle that probes single bytes of the table's lock ranges.
  bool ByteIsLocked(uint64_t offset) {
    // A fresh handle with DenyNone opens alongside a_ and b_. A byte that it fails to lock is held
    // by another handle, and a byte that it manages to lock is released at once, so probing
    // changes nothing.
    platform::File probe;
    EXPECT_EQ(probe.Open(table_, platform::FileAccess::ReadWrite,
                         platform::FileShare::DenyNone), 0);
    int rc = probe.TryLockRange(offset, 1);
    if (rc == 0) probe.UnlockRange(offset, 1);
    return rc != 0;
  }

  ScratchDir dir_;
  std::string table_;
  Engine a_;
  Engine b_;
};

// A refused record lock returns false at once rather than waiting. The two handles end up holding
// records 1 and 2 in turn.
TEST_F(RecordLockTest, SecondHandleIsRefusedAtOnceAndGrantedAfterUnlock) {
  EXPECT_TRUE(RLockRecord(a_.CurrentArea(), 1));
  EXPECT_FALSE(RLockRecord(b_.CurrentArea(), 1));
  EXPECT_TRUE(RLockRecord(b_.CurrentArea(), 2));  // different records coexist
  EXPECT_FALSE(RLockRecord(a_.CurrentArea(), 2));
  UnLock(a_.CurrentArea());
  EXPECT_TRUE(RLockRecord(b_.CurrentArea(), 1));
  EXPECT_TRUE(IsLocked(b_.CurrentArea(), 1));
  EXPECT_TRUE(IsLocked(b_.CurrentArea(), 2));
  EXPECT_FALSE(IsLocked(a_.CurrentArea(), 1));
}

// Locking the same record twice adds no second entry, so a single UnLock clears the list and the
// state, and b_ can then take record 3.
TEST_F(RecordLockTest, RecordLockTwiceKeepsOneEntryAndOneUnlockFreesIt) {
  engine::WorkArea& area = a_.CurrentArea();
  a_.GO(3);
  EXPECT_TRUE(RLock(area));
  EXPECT_TRUE(RLock(area));
  EXPECT_EQ(area.locks().records, std::vector<uint32_t>{3});
  UnLock(area);
  EXPECT_EQ(area.locks().state, LockState::None);
  EXPECT_TRUE(area.locks().records.empty());
  EXPECT_TRUE(RLockRecord(b_.CurrentArea(), 3));
}

TEST_F(RecordLockTest, LockListIsNewestFirstAndAllAreReleased) {
  engine::WorkArea& area = a_.CurrentArea();
  // Records are locked in the order 2, 5, 1, and the list stores them newest first.
  for (uint32_t n : {2u, 5u, 1u}) EXPECT_TRUE(RLockRecord(area, n));
  EXPECT_EQ(area.locks().records, (std::vector<uint32_t>{1, 5, 2}));
  UnLock(area);
  for (uint32_t n : {1u, 2u, 5u}) EXPECT_TRUE(RLockRecord(b_.CurrentArea(), n));
}

TEST_F(RecordLockTest, AppendLockAndRecordLocksExcludeEachOther) {
  engine::WorkArea& area = a_.CurrentArea();
  EXPECT_TRUE(RLockRecord(area, 1));
  // An append lock is refused while this handle holds record locks. The probe below shows that the
  // refusal is decided without touching the file.
  EXPECT_FALSE(ALock(area));
  EXPECT_FALSE(ByteIsLocked(engine::kAppendLockOffset));  // no request was made
  UnLock(area);

  EXPECT_TRUE(ALock(area));
  // A second ALock on the same handle succeeds without change.
  EXPECT_TRUE(ALock(area));  // already held
  EXPECT_FALSE(RLockRecord(area, 1));
  EXPECT_FALSE(ALock(b_.CurrentArea()));  // one append lock per table
  UnLock(area);
  EXPECT_TRUE(ALock(b_.CurrentArea()));
}

TEST_F(RecordLockTest, LocksCoverTheirDocumentedRanges) {
  engine::WorkArea& area = a_.CurrentArea();
  const uint32_t header = area.header().header_length;  // 32 * 2 + 33 = 97
  const uint32_t length = area.header().record_length;  // 1 + 20 + 8 = 29
  ASSERT_EQ(header, 97u);
  ASSERT_EQ(length, 29u);
  EXPECT_TRUE(RLockRecord(area, 3));
  // Record 3 starts at 97 + 2 * 29 = 155 bytes into the file, so its lock covers 0x40000000 + 155
  // through 0x40000000 + 183, exactly 29 bytes, with free bytes on each side.
  const uint64_t first = 0x40000000ull + header + 2 * length;
  EXPECT_FALSE(ByteIsLocked(first - 1));
  EXPECT_TRUE(ByteIsLocked(first));
  EXPECT_TRUE(ByteIsLocked(first + length - 1));
  EXPECT_FALSE(ByteIsLocked(first + length));
  UnLock(area);
  EXPECT_FALSE(ByteIsLocked(first));

  EXPECT_TRUE(ALock(area));
  // The append lock is the single byte 0x40000001, with both neighbours left free.
  EXPECT_TRUE(ByteIsLocked(0x40000001ull));
  EXPECT_FALSE(ByteIsLocked(0x40000000ull));
  EXPECT_FALSE(ByteIsLocked(0x40000002ull));
  UnLock(area);
  EXPECT_FALSE(ByteIsLocked(0x40000001ull));
}

TEST_F(RecordLockTest, RecordLockNeedsACurrentRecord) {
  engine::WorkArea& area = a_.CurrentArea();
  // Skipping past the bottom leaves the area at end-of-file with no current record, so RLock has
  // nothing to lock. Record number 0 is refused as well.
  a_.GoBottom();
  a_.SKIP(1);
  ASSERT_TRUE(a_.dEOF());
  EXPECT_FALSE(RLock(area));
  EXPECT_FALSE(RLockRecord(area, 0));
}

TEST_F(RecordLockTest, ClosingATableReleasesItsLocks) {
  // Closing a_'s table must drop its lock on record 4; otherwise b_ would be refused.
  EXPECT_TRUE(RLockRecord(a_.CurrentArea(), 4));
  a_.USE("");
  EXPECT_TRUE(RLockRecord(b_.CurrentArea(), 4));
}

TEST(ExclusiveTableLocks, GrantEverythingWithoutTouchingTheFile) {
  ScratchDir dir;
  Engine eng;
  std::string table = lock_test::CreatePeople(eng, dir.File("solo.dbf"), 2);
  eng.USE(table + " EXCLUSIVE");
  engine::WorkArea& area = eng.CurrentArea();
  // On an exclusive table, locks succeed with no file range. They are still kept in the area's
  // list, which is why ALock is refused until UnLock.
  EXPECT_TRUE(RLockRecord(area, 1));
  EXPECT_TRUE(RLockRecord(area, 2));
  EXPECT_FALSE(ALock(area));  // the rules still hold
  UnLock(area);
  EXPECT_TRUE(ALock(area));
  UnLock(area);
  // And no lock is needed to write.
  eng.ClearRecord();
  eng.PutField("NAME", "free");
  EXPECT_NO_THROW(eng.AppendRec());
  EXPECT_NO_THROW(eng.ReplaceRec());
  EXPECT_NO_THROW(eng.DeleteRec());
  EXPECT_NO_THROW(eng.RecallRec());
}

// ---- What a shared table requires before a write.

class SharedWriteRulesTest : public RecordLockTest {
 protected:
  // The error that `write` raises, or number 0 when it raises none.
  template <class Write>
  EngineError ErrorOf(Write write) {
    try {
      write();
    } catch (const EngineError& error) {
      return error;
    }
    // Number 0 with an empty detail marks "nothing was thrown", so one comparison covers both
    // outcomes.
    return EngineError(0, "");
  }
};

TEST_F(SharedWriteRulesTest, EachWriteWithoutItsLockFailsWithItsText) {
  a_.GO(2);
  struct Case {
    const char* name;
    void (Engine::*write)();
    int number;
    std::string detail;
  } cases[] = {
      {"append", &Engine::AppendRec, 5,
       "File must be locked to append: " + table_ + " [APPEND]"},
      {"replace", &Engine::ReplaceRec, 1200, "Record #2 in " + table_ + " [REPLACE]"},
      {"delete", &Engine::DeleteRec, 1200, table_ + " Record not locked [DeleteRec]"},
      {"recall", &Engine::RecallRec, 1200, "Record not locked [RecallRec]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The write is called through a pointer to an Engine member, so one loop covers all four
    // writes.
    EngineError error = ErrorOf([&] { (a_.*c.write)(); });
    EXPECT_EQ(error.number(), c.number);
    EXPECT_EQ(error.detail(), c.detail);
    EXPECT_EQ(a_.errors().LastErrorNumber(), c.number);
  }
  // The full message is "Error # <number> (<text>)", then CR LF, then the detail.
  EXPECT_EQ(ErrorOf([&] { a_.AppendRec(); }).message(),
            "Error # 5 (File access denied)\r\nFile must be locked to append: " +
                table_ + " [APPEND]");
  EXPECT_EQ(ErrorOf([&] { a_.RecallRec(); }).message(),
            "Error # 1200 (Record not locked)\r\nRecord not locked [RecallRec]");
  // None of the failed writes added a record.
  EXPECT_EQ(a_.RecCount(), 5u);
}

TEST_F(SharedWriteRulesTest, WritesPassWithTheirLocksAndFailAfterUnlock) {
  engine::WorkArea& area = a_.CurrentArea();
  a_.GO(2);
  // With the current record 2 locked, replace, delete and recall all pass; after UnLock the same
  // replace fails again.
  ASSERT_TRUE(RLock(area));
  a_.PutField("NAME", "changed");
  EXPECT_NO_THROW(a_.ReplaceRec());
  EXPECT_NO_THROW(a_.DeleteRec());
  EXPECT_NO_THROW(a_.RecallRec());
  UnLock(area);
  EXPECT_EQ(ErrorOf([&] { a_.ReplaceRec(); }).number(), 1200);

  // A lock on another record does not do.
  ASSERT_TRUE(RLockRecord(area, 3));
  EXPECT_EQ(ErrorOf([&] { a_.ReplaceRec(); }).number(), 1200);
  UnLock(area);

  ASSERT_TRUE(ALock(area));
  a_.ClearRecord();
  a_.PutField("NAME", "appended");
  EXPECT_NO_THROW(a_.AppendRec());
  UnLock(area);
  // b_ sees the sixth record appended through a_, so both handles share one file.
  EXPECT_EQ(b_.RecCount(), 6u);
}

}  // namespace
