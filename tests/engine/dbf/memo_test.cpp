// Memo files: the dBASE IV layout as written, streams, rewriting with the
// free chain, the other layouts read, damaged memo files, the memo lock.

#include <gtest/gtest.h>

#include "engine/dbf/memo_file.h"
#include "engine/engine.h"
#include "platform/file.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::BuildTable;
using dbf_test::PutU32;
using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::U32At;
using dbf_test::WriteBytes;

// Each test gets a fresh directory and a table whose field 2 is the memo, so value(2).integer is
// the memo's first block number, with 0 meaning no memo.
class MemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table_ = eng_.CreateDBF(dir_.File("memo.dbf"), {{"id", 'C', 4, 0}, {"notes", 'M', 10, 0}});
    memo_ = dir_.File("memo.dbt");
  }
  void Open(const char* suffix = " EXCLUSIVE") { eng_.USE(table_ + suffix); }
  engine::WorkArea& area() { return eng_.CurrentArea(); }

  ScratchDir dir_;
  engine::Engine eng_;
  std::string table_;
  std::string memo_;
};

TEST_F(MemoTest, AddedMemoLayout) {
  Open();
  // Trailing blanks, line breaks and tabs are dropped, so the kept text is "Hello\r\nWorld", 12
  // bytes; block 0 is the header, so this memo gets block 1.
  uint32_t first = eng_.AddMemo("Hello\r\nWorld  \r\n\t");
  EXPECT_EQ(first, 1u);
  auto m = ReadBytes(memo_);
  ASSERT_EQ(m.size(), 1024u);
  EXPECT_EQ(U32At(m, 0), 2u);  // next free block
  // The block length is a little-endian 16-bit value at offset 20.
  EXPECT_EQ(m[20] | (m[21] << 8), 512);
  EXPECT_EQ(U32At(m, 32), 1u);  // one 512-byte transfer
  std::vector<uint8_t> head(m.begin() + 512, m.begin() + 520);
  // The 32-bit length 20 counts these 8 header bytes plus the 12 text bytes, so the text starts at
  // offset 520 and the rest of the block is zero.
  EXPECT_EQ(head, (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00, 20, 0, 0, 0}));
  EXPECT_EQ(std::string(m.begin() + 520, m.begin() + 532), "Hello\r\nWorld");
  for (size_t i = 532; i < 1024; ++i) ASSERT_EQ(m[i], 0) << i;

  std::string big(1500, 'x');
  uint32_t second = eng_.AddMemo(big);
  EXPECT_EQ(second, 2u);
  m = ReadBytes(memo_);
  // 8 header bytes plus 1500 text bytes is 1508, which needs three 512-byte blocks (2 to 4), so
  // the file grows to 5 blocks and the next free block becomes 5.
  EXPECT_EQ(m.size(), 512u * 5);
  EXPECT_EQ(U32At(m, 0), 5u);
  EXPECT_EQ(U32At(m, 32), 1u + 3u);
  EXPECT_EQ(eng_.ReadMemo(second), big);
  EXPECT_EQ(eng_.ReadMemo(first), "Hello\r\nWorld");
  EXPECT_EQ(eng_.ReadMemo(0), "");
}

TEST_F(MemoTest, BlankMemoIsBlockZeroAndWritesNothing) {
  Open();
  // Text that trims to nothing gets block 0 and no block is written.
  EXPECT_EQ(eng_.AddMemo("   \r\n  "), 0u);
  eng_.ClearRecord();
  eng_.PutField("notes", "    ");
  eng_.AppendRec();
  EXPECT_EQ(area().value(2).integer, 0);
  // The memo file is still 24 bytes, so neither the blank AddMemo nor the blank field wrote a
  // block.
  EXPECT_EQ(ReadBytes(memo_).size(), 24u);
  EXPECT_EQ(eng_.GetField("notes"), "");
}

TEST_F(MemoTest, StreamsWriteANewGroupAtTheEnd) {
  Open();
  eng_.ClearRecord();
  eng_.PutField("notes", "first text");
  eng_.AppendRec();
  uint32_t old_block = static_cast<uint32_t>(area().value(2).integer);

  // Bytes written through the descriptor can be overwritten after a seek, so the stream ends up as
  // "abXYef".
  int d = eng_.CreateBlobDescriptor(2, engine::BlobMode::Write);
  eng_.WriteBlobStream(d, "abcdef", 6);
  eng_.SeekBlobStream(d, 2, engine::SeekOrigin::Begin);
  eng_.WriteBlobStream(d, "XY", 2);
  eng_.DestroyBlobDescriptor(d);
  uint32_t new_block = static_cast<uint32_t>(area().value(2).integer);
  // Destroying the write descriptor puts the new block into the record buffer; the text goes past
  // the old group instead of over it.
  EXPECT_GT(new_block, old_block);
  auto m = ReadBytes(memo_);
  EXPECT_EQ(U32At(m, 0), 2147483647u);
  // ReplaceRec writes the buffer with the new block number; GO(1) rereads the record from the
  // table.
  eng_.ReplaceRec();
  eng_.GO(1);
  EXPECT_EQ(eng_.GetField("notes"), "abXYef");

  d = eng_.CreateBlobDescriptor(2, engine::BlobMode::Read);
  char buf[16] = {};
  EXPECT_EQ(eng_.ReadBlobStream(d, buf, sizeof buf), 6u);
  EXPECT_EQ(std::string(buf), "abXYef");
  EXPECT_ENGINE_ERROR_NUMBER(eng_.WriteBlobStream(d, "x", 1), 1103);
  eng_.DestroyBlobDescriptor(d);

  // Nothing written: the field loses its memo.
  d = eng_.CreateBlobDescriptor(2, engine::BlobMode::Write);
  eng_.DestroyBlobDescriptor(d);
  // A write descriptor closed with nothing written sets the field's block to 0.
  EXPECT_EQ(area().value(2).integer, 0);
  // The destroyed descriptor number no longer names anything, so a second destroy gives 220.
  EXPECT_ENGINE_ERROR_NUMBER(eng_.DestroyBlobDescriptor(d), 220);
  // Later adds allocate at the end again.
  auto blocks_before = static_cast<uint32_t>(ReadBytes(memo_).size() / 512);
  // AddMemo returns the file's block count, so it allocates at the file's end even though the
  // header's first word now holds 2147483647.
  EXPECT_EQ(eng_.AddMemo("again"), blocks_before);
}

TEST_F(MemoTest, RewritingLinesUsesTheFreeChain) {
  Open();
  // Each group needs 8 header bytes plus the text: 1008 bytes take 2 blocks, 108 take 1, 1508 take
  // 3, leaving the next free block at 7.
  uint32_t a = eng_.AddMemo(std::string(1000, 'a'));  // blocks 1-2
  uint32_t b = eng_.AddMemo(std::string(100, 'b'));   // block 3
  uint32_t c = eng_.AddMemo(std::string(1500, 'c'));  // blocks 4-6
  ASSERT_EQ(a, 1u);
  ASSERT_EQ(b, 3u);
  ASSERT_EQ(c, 4u);
  // FreeChain lists free groups as (first block, block count) pairs.
  auto& memo = area().memo();

  // Shorter: in place, the surplus block released.
  EXPECT_EQ(eng_.RewriteMemoLines(a, {"short", "text"}), a);
  EXPECT_EQ(eng_.ReadMemo(a), "short\r\ntext");
  EXPECT_EQ(memo.FreeChain(), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}}));

  // Longer than its group: moved; the old group released, chain in block order.
  EXPECT_EQ(eng_.RewriteMemoLines(b, {std::string(700, 'B')}), 7u);
  // Blocks 2 and 3 stay separate one-block entries even though they are adjacent.
  EXPECT_EQ(memo.FreeChain(), (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {3, 1}}));

  // Free the three blocks of c; a two-block text takes them and leaves one.
  EXPECT_EQ(eng_.RewriteMemoLines(c, {}), 0u);
  EXPECT_EQ(memo.FreeChain(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {3, 1}, {4, 3}}));
  // 608 bytes need 2 blocks; the one-block groups at 2 and 3 are each too small, so the group at 4
  // is used and block 6 stays free.
  EXPECT_EQ(eng_.RewriteMemoLines(0, {std::string(600, 'n')}), 4u);
  EXPECT_EQ(memo.FreeChain(),
            (std::vector<std::pair<uint32_t, uint32_t>>{{2, 1}, {3, 1}, {6, 1}}));
  EXPECT_EQ(eng_.ReadMemo(4), std::string(600, 'n'));
  EXPECT_EQ(eng_.ReadMemo(7), std::string(700, 'B'));
  // Adding at the end keeps the chain.
  uint32_t end = eng_.AddMemo("end");
  EXPECT_EQ(end, 9u);
  EXPECT_EQ(memo.FreeChain().size(), 3u);
}

TEST_F(MemoTest, DamagedMemoFileGivesError1003) {
  Open();
  eng_.ClearRecord();
  eng_.PutField("notes", "text");
  eng_.AppendRec();
  eng_.USE("");

  // A group length that runs past the end of the file.
  auto m = ReadBytes(memo_);
  // Offset 516 is the length word of block 1's header; 5000 bytes run past the 1024-byte file.
  PutU32(m, 516, 5000);
  WriteBytes(memo_, m);
  Open();
  EXPECT_ENGINE_ERROR(eng_.GetField("notes"), 1003,
                      "Memo block 1 runs past the end of the memo file in " + memo_ + " [ReadMemo]");
  eng_.USE("");

  // A block number beyond the end.
  auto t = ReadBytes(table_);
  // The 16-bit header length at offset 8 is where record 1 starts; past the delete flag and the
  // 4-byte id lies the 10-character memo field.
  size_t hl = dbf_test::U16At(t, 8);
  std::string block = "       900";
  std::copy(block.begin(), block.end(), t.begin() + hl + 5);
  WriteBytes(table_, t);
  Open();
  EXPECT_ENGINE_ERROR(eng_.GetField("notes"), 1003,
                      "Memo block 900 lies past the end of the memo file in " + memo_ +
                          " [ReadMemo]");
  // 4000000000 blocks of 512 bytes is an offset far beyond 32 bits, and it is also reported as
  // 1003.
  EXPECT_ENGINE_ERROR_NUMBER(eng_.ReadMemo(4000000000u), 1003);
}

TEST_F(MemoTest, MemoLockHeldElsewhereFailsWith1017) {
  Open("");
  platform::File other;
  ASSERT_EQ(other.Open(memo_, platform::FileAccess::ReadWrite, platform::FileShare::DenyNone), 0);
  // Holding byte 10 of the memo file is enough to block AddMemo in the shared table.
  ASSERT_EQ(other.TryLockRange(10, 1), 0);
  // It waits as long as the table's lock waits (here a short one).
  eng_.settings().semaphore_timing.lock_attempts = 5;
  Open("");
  try {
    eng_.AddMemo("blocked");
    ADD_FAILURE() << "the memo lock was granted";
  } catch (const engine::EngineError& e) {
    EXPECT_EQ(e.number(), 1017);
    // rfind at position 0 checks only a prefix, since the wait time that follows varies.
    EXPECT_EQ(e.detail().rfind(memo_ + " [AddMemo]: another process held it; waited 0.", 0), 0u)
        << e.detail();
  }
  other.UnlockRange(10, 1);
  EXPECT_EQ(eng_.AddMemo("free"), 1u);
  // An exclusive table takes no memo lock.
  eng_.USE("");
  other.Close();
  Open();
  EXPECT_EQ(eng_.AddMemo("mine"), 2u);
}

TEST(MemoLayouts, Dbase3MemosRunToTheEndMark) {
  ScratchDir dir;
  WriteBytes(dir.File("d3.dbf"),
             BuildTable(0x83, {{"ID", 'C', 2}, {"TXT", 'M', 10}},
                        {"01         1", "02         2", "03          "}));
  std::vector<uint8_t> m(512, 0);
  // Next free block 4: block 0 is the header, block 1 the first memo, blocks 2 and 3 the 602-byte
  // second memo.
  PutU32(m, 0, 4);
  // These memos carry no length and end at 0x1A 0x1A.
  std::string t1 = "first memo\x1A\x1A";
  std::string t2 = std::string(600, 'z') + "\x1A\x1A";
  m.insert(m.end(), t1.begin(), t1.end());
  m.resize(1024, 0);
  m.insert(m.end(), t2.begin(), t2.end());
  m.resize(2048, 0);
  WriteBytes(dir.File("d3.dbt"), m);
  engine::Engine eng;
  eng.USE(dir.File("d3.dbf") + " EXCLUSIVE");
  EXPECT_EQ(eng.GetField("txt"), "first memo");
  eng.SKIP();
  EXPECT_EQ(eng.GetField("txt"), std::string(600, 'z'));
  eng.SKIP();
  EXPECT_EQ(eng.GetField("txt"), "");
  // A new memo goes after the header's next free block, ended by 0x1A 0x1A.
  eng.ClearRecord();
  eng.PutField("id", "04");
  eng.PutField("txt", "new one");
  eng.AppendRec();
  // The new memo starts at block 4 (offset 2048), the old next free block, and the header moves to
  // 5.
  EXPECT_EQ(eng.CurrentArea().value(2).integer, 4);
  auto after = ReadBytes(dir.File("d3.dbt"));
  EXPECT_EQ(U32At(after, 0), 5u);
  EXPECT_EQ(std::string(after.begin() + 2048, after.begin() + 2057), "new one\x1A\x1A");
}

TEST(MemoLayouts, FoxProMemosAreBigEndian) {
  ScratchDir dir;
  WriteBytes(dir.File("fx.dbf"),
             BuildTable(0xF5, {{"ID", 'C', 2}, {"TXT", 'M', 10}}, {"01         1"}));
  // Block size 64: header block is block 0..7 (512 bytes), memo at block 8.
  std::vector<uint8_t> m(512, 0);
  // The next free block is big-endian in bytes 0 to 3, here 10, matching the 640-byte file (10 ×
  // 64); bytes 6 and 7 give the block size 64.
  m[3] = 10;
  m[6] = 0;
  m[7] = 64;
  std::vector<uint8_t> memo = {0, 0, 0, 1, 0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'};
  m.insert(m.end(), memo.begin(), memo.end());
  m.resize(640, 0);
  // Field points at block 8 (8 * 64 = 512).
  auto t = ReadBytes(dir.File("fx.dbf"));
  size_t hl = dbf_test::U16At(t, 8);
  // The delete flag and the 2-byte ID put the memo field at record offset 3, so its last character
  // is at 3 + 9.
  t[hl + 3 + 9] = '8';
  WriteBytes(dir.File("fx.dbf"), t);
  WriteBytes(dir.File("fx.fpt"), m);
  engine::Engine eng;
  eng.USE(dir.File("fx.dbf"));
  EXPECT_EQ(eng.CurrentArea().memo().block_length(), 64u);
  EXPECT_EQ(eng.GetField("txt"), "hello");
  // A length that overruns the file.
  m[519] = 200;
  WriteBytes(dir.File("fx.fpt"), m);
  EXPECT_ENGINE_ERROR_NUMBER(eng.GetField("txt"), 1003);
}

}  // namespace
