// Field values, record reads and writes, the deleted mark, header updates
// and the code-page conversion.

#include <gtest/gtest.h>

#include "engine/dbf/field_codec.h"
#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "platform/local_date.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::BuildTable;
using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::U32At;
using dbf_test::WriteBytes;
using engine::FieldRequest;

// Exercises field encoding and decoding, appends and replaces, the deleted mark, header rewrites
// and code-page conversion on a seven-field table. SetUp creates t.dbf afresh for each test, with
// the short date format dd-MM-yyyy. Each test then opens it with USE, drives the engine and
// inspects the raw file through RecordBytes or RecordText, which find a record from the header
// length and record length at bytes 8 and 10. After the one-byte deleted mark, each record holds
// name 8, qty 5, price 8, rate 6, born 8, ok 1 and notes 10 bytes, 47 in all.
class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng_.SetShortDateFormat("dd-MM-yyyy");
    path_ = eng_.CreateDBF(dir_.File("t.dbf"), {{"name", 'C', 8, 0},
                                                {"qty", 'N', 5, 0},
                                                {"price", 'N', 8, 2},
                                                {"rate", 'F', 6, 3},
                                                {"born", 'D', 8, 0},
                                                {"ok", 'L', 1, 0},
                                                {"notes", 'M', 10, 0}});
  }
  std::vector<uint8_t> RecordBytes(uint32_t recno) {
    auto b = ReadBytes(path_);
    size_t hl = dbf_test::U16At(b, 8), rl = dbf_test::U16At(b, 10);
    // Record numbers start at 1, so record 1 begins right after the header.
    size_t at = hl + (recno - 1) * rl;
    return std::vector<uint8_t>(b.begin() + at, b.begin() + at + rl);
  }
  std::string RecordText(uint32_t recno) {
    auto r = RecordBytes(recno);
    return std::string(r.begin(), r.end());
  }

  ScratchDir dir_;
  engine::Engine eng_;
  std::string path_;
};

TEST_F(RecordTest, EncodesEveryTypeAsStored) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  eng_.PutField("name", "Anna-Maria Jansen");  // cut to 8
  eng_.PutField("qty", "42");
  eng_.PutField("price", "-3.5");
  eng_.PutField("rate", "1.23456");
  eng_.PutField("born", "07-03-1961");
  eng_.PutField("ok", "y");
  eng_.AppendRec();
  // Price keeps 2 decimals and rate rounds 1.23456 to " 1.235". The date is stored as 19610307 and
  // "y" as T, and the unset memo reads as block 0, right-aligned in 10.
  EXPECT_EQ(RecordText(1), " Anna-Mar   42   -3.50 1.23519610307T         0");
  EXPECT_EQ(eng_.GetField("born"), "07-03-1961");
  EXPECT_EQ(eng_.CurrentArea().value(3).number, -3.5);
}

TEST_F(RecordTest, TooWideNumbersAreAsterisks) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  eng_.PutField("qty", "123456");
  eng_.PutField("price", "123456.789");
  engine::WorkArea& area = eng_.CurrentArea();
  area.PutNumber(4, 1e10);
  eng_.AppendRec();
  std::string rec = RecordText(1);
  // Offsets 9, 14 and 22 are qty, price and rate; each value is wider than its field, so the whole
  // field becomes asterisks.
  EXPECT_EQ(rec.substr(9, 5), "*****");
  EXPECT_EQ(rec.substr(14, 8), "********");
  EXPECT_EQ(rec.substr(22, 6), "******");
  // -0.001 rounds to 0.00 and loses its sign, while -123 needs 4 characters for a width of 3 and
  // overflows.
  EXPECT_EQ(engine::FormatNumber(-0.001, 5, 2), " 0.00");
  EXPECT_EQ(engine::FormatNumber(2.5, 3, 0), "  2");
  EXPECT_EQ(engine::FormatInteger(-12, 3), "-12");
  EXPECT_EQ(engine::FormatInteger(-123, 3), "***");
}

TEST_F(RecordTest, ClearedRecordAndLogicals) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  engine::WorkArea& area = eng_.CurrentArea();
  EXPECT_EQ(area.value(1).text, "        ");
  EXPECT_EQ(area.value(2).integer, 0);
  // A blank date reads through the dd-MM-yyyy picture as its separators between spaces.
  EXPECT_EQ(area.value(5).text, "  -  -    ");
  EXPECT_FALSE(area.value(6).logical);
  EXPECT_EQ(area.value(7).integer, 0);
  eng_.AppendRec();
  // A blank logical is written back as F, an empty date as spaces.
  EXPECT_EQ(RecordText(1), std::string(" ") + std::string(8, ' ') + "    0" + "    0.00" +
                               " 0.000" + std::string(8, ' ') + "F" + "         0");
  // Stored Y, y, t, T read true; anything else false.
  auto raw = ReadBytes(path_);
  size_t hl = dbf_test::U16At(raw, 8), rl = dbf_test::U16At(raw, 10);
  for (char c : std::string("YytT F?N")) {
    // Offset 36 is the ok field: 1 for the mark plus 8 + 5 + 8 + 6 + 8.
    raw[hl + 36] = static_cast<uint8_t>(c);
    (void)rl;
    WriteBytes(path_, raw);
    eng_.GO(1);
    EXPECT_EQ(area.value(6).logical, c == 'Y' || c == 'y' || c == 't' || c == 'T') << c;
    EXPECT_EQ(eng_.GetField("ok"), area.value(6).logical ? "T" : "F");
  }
}

TEST_F(RecordTest, PutDbfRecordAppendsAboveTheCountAndReplacesBelow) {
  eng_.settings().flush_on_write = false;
  eng_.USE(path_ + " EXCLUSIVE");
  for (const char* name : {"one", "two", "three"}) {
    eng_.ClearRecord();
    eng_.PutField("name", name);
    // Any number above the record count appends, so the three calls create records 1, 2 and 3.
    eng_.PutDbfRecord(1000);  // appends as count + 1
  }
  EXPECT_EQ(eng_.RecCount(), 3u);
  EXPECT_EQ(eng_.RecNo(), 3u);
  EXPECT_EQ(eng_.CurrentArea().state(), engine::TableState::Appended);
  // Not flushed: the header still says 0 records.
  EXPECT_EQ(U32At(ReadBytes(path_), 4), 0u);
  eng_.GO(2);
  eng_.PutField("name", "TWO");
  eng_.PutDbfRecord(2);
  // Replacing record 2 keeps the Appended state; the close then writes the count 3 and one 0x1A
  // end mark after the last record.
  EXPECT_EQ(eng_.CurrentArea().state(), engine::TableState::Appended);
  eng_.USE("");
  auto b = ReadBytes(path_);
  EXPECT_EQ(U32At(b, 4), 3u);
  size_t hl = dbf_test::U16At(b, 8), rl = dbf_test::U16At(b, 10);
  ASSERT_EQ(b.size(), hl + 3 * rl + 1);
  EXPECT_EQ(b.back(), 0x1A);
  EXPECT_EQ(RecordText(2).substr(1, 8), "TWO     ");
}

TEST_F(RecordTest, FlushedAppendWritesHeaderAndEndMarkAtOnce) {
  eng_.USE(path_);
  ASSERT_TRUE(engine::ALock(eng_.CurrentArea()));
  eng_.ClearRecord();
  eng_.AppendRec();
  auto b = ReadBytes(path_);
  EXPECT_EQ(U32At(b, 4), 1u);
  EXPECT_EQ(b.back(), 0x1A);
  EXPECT_EQ(eng_.CurrentArea().state(), engine::TableState::Unchanged);
  platform::LocalDate today = platform::Today();
  // Byte 1 holds the year of the last update, counted from 1900.
  EXPECT_EQ(b[1], today.year - 1900);
}

TEST_F(RecordTest, HeaderUpdateKeepsBytes16To27) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  eng_.AppendRec();
  // Another program writes into the reserved bytes meanwhile.
  auto b = ReadBytes(path_);
  // The header rewrite after the replace must leave these 12 reserved bytes exactly as the other
  // program left them.
  for (size_t i = 16; i < 28; ++i) b[i] = static_cast<uint8_t>(i);
  WriteBytes(path_, b);
  eng_.GO(1);
  eng_.PutField("name", "x");
  eng_.ReplaceRec();
  eng_.USE("");
  b = ReadBytes(path_);
  for (size_t i = 16; i < 28; ++i) EXPECT_EQ(b[i], i);
}

TEST_F(RecordTest, UnchangedTableIsClosedWithoutWriting) {
  auto before = ReadBytes(path_);
  // A year byte that today's date would not produce, so any header rewrite on close would change
  // the file.
  before[1] = 99;  // an old date
  WriteBytes(path_, before);
  eng_.USE(path_);
  eng_.GoTop();
  eng_.USE("");
  EXPECT_EQ(ReadBytes(path_), before);
}

TEST_F(RecordTest, DeleteAndRecallWriteOneByteAndKeepData) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  eng_.PutField("name", "keep");
  eng_.PutField("notes", "a memo that stays");
  eng_.AppendRec();
  std::string before = RecordText(1);
  // This buffer change is not saved: DeleteRec writes only the mark byte.
  eng_.PutField("name", "unsaved");  // only the mark is written
  eng_.DeleteRec();
  std::string after = RecordText(1);
  EXPECT_EQ(after[0], '*');
  EXPECT_EQ(after.substr(1), before.substr(1));
  eng_.GO(1);
  EXPECT_TRUE(eng_.Deleted());
  EXPECT_EQ(eng_.GetField("notes"), "a memo that stays");
  eng_.RecallRec();
  EXPECT_EQ(RecordText(1), before);
  eng_.GoBottom();
  eng_.SKIP();
  // At EOF, recall fails with 1103 and replace with 212.
  EXPECT_ENGINE_ERROR(eng_.RecallRec(), 1103, path_ + " at EOF [RecallRec]");
  EXPECT_ENGINE_ERROR(eng_.ReplaceRec(), 212, path_ + " is empty or at EOF [REPLACE]");
}

TEST_F(RecordTest, GetDbfRecordRange) {
  eng_.USE(path_);
  // The new table is empty, so even record 1 is out of range.
  EXPECT_ENGINE_ERROR(eng_.GetDbfRecord(1), 212,
                      "Invalid record number = 1 (" + path_ + ")  [GetDbfRecord]");
}

TEST_F(RecordTest, OemConversionStoresCodePage850) {
  eng_.USE(path_ + " EXCLUSIVE");
  eng_.ClearRecord();
  eng_.PutField("name", "Ren\xE9 \xFC\xDF");  // René üß in Windows-1252
  eng_.PutField("notes", "caf\xE9");
  eng_.AppendRec();
  std::string rec = RecordText(1);
  EXPECT_EQ(rec.substr(1, 8), "Ren\x82 \x81\xE1 ");
  eng_.GO(1);
  EXPECT_EQ(eng_.GetField("name"), "Ren\xE9 \xFC\xDF ");
  EXPECT_EQ(eng_.GetField("notes"), "caf\xE9");
  auto memo = ReadBytes(dir_.File("t.dbt"));
  // The memo text is converted the same way, é stored as 0x82 in the .dbt.
  EXPECT_EQ(std::string(memo.begin() + 520, memo.begin() + 524), "caf\x82");

  // A character code page 850 lacks comes back as its substitute, in the
  // buffer as on disk.
  eng_.PutField("name", "\x8A" "koda");  // Š
  eng_.ReplaceRec();
  EXPECT_EQ(eng_.GetField("name"), "Skoda   ");

  // Without the conversion the bytes are stored as they are.
  eng_.CurrentArea().set_oem_conversion(false);
  eng_.PutField("name", "Ren\xE9");
  eng_.ReplaceRec();
  EXPECT_EQ(RecordText(1).substr(1, 4), "Ren\xE9");
}

TEST_F(RecordTest, SharedTableSeesAppendsOfAnotherProcessAtOnce) {
  eng_.USE(path_);
  engine::Engine other;
  other.USE(path_);
  EXPECT_EQ(other.RecCount(), 0u);
  ASSERT_TRUE(engine::ALock(eng_.CurrentArea()));
  for (int i = 0; i < 3; ++i) {
    eng_.ClearRecord();
    eng_.PutField("qty", std::to_string(i + 1));
    eng_.AppendRec();
  }
  EXPECT_EQ(other.RecCount(), 3u);
  other.GoBottom();
  EXPECT_EQ(other.RecNo(), 3u);
  EXPECT_EQ(other.CurrentArea().value(2).integer, 3);
  // A change is visible on the next read of the record.
  engine::UnLock(eng_.CurrentArea());
  eng_.GO(3);
  eng_.PutField("qty", "99");
  // On a shared table, a replace without a record lock fails with 1200 and writes nothing.
  EXPECT_ENGINE_ERROR(eng_.ReplaceRec(), 1200, "Record #3 in " + path_ + " [REPLACE]");
  ASSERT_TRUE(engine::RLock(eng_.CurrentArea()));
  EXPECT_FALSE(engine::RLock(other.CurrentArea()));  // the other process is refused
  eng_.ReplaceRec();
  // SKIP(0) re-reads the current record, so the other engine sees the 99 just written.
  other.SKIP(0);
  EXPECT_EQ(other.CurrentArea().value(2).integer, 99);
}

TEST(FieldCodec, DecodesForeignNumbersWithoutTheLocale) {
  engine::FieldDef n{"N", 'N', 10, 0, 1};
  engine::FieldDef f{"F", 'F', 10, 3, 1};
  engine::DatePicture picture;
  struct Case { std::string stored; int64_t integer; double number; };
  const Case cases[] = {
      {"        12", 12, 12.0},
      {"       -7 ", -7, -7.0},
      {"          ", 0, 0.0},
      {"**********", 0, 0.0},
      {"      12.5", 12, 12.5},
      {"  +3.250  ", 3, 3.25},
  };
  for (const auto& c : cases) {
    // The leading space takes byte 0, the deleted mark, so the stored text starts at offset 1.
    std::string rec = " " + c.stored;
    engine::FieldValue v;
    engine::DecodeField(n, reinterpret_cast<const uint8_t*>(rec.data()), picture, &v);
    EXPECT_EQ(v.integer, c.integer) << c.stored;
    engine::DecodeField(f, reinterpret_cast<const uint8_t*>(rec.data()), picture, &v);
    EXPECT_DOUBLE_EQ(v.number, c.number) << c.stored;
  }
}

}  // namespace
