// The read path: field values decoded when first asked for, records read
// ahead on a table held exclusively (and dropped when this table writes),
// and memo texts read in one piece or two.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/lock/record_locks.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::BuildTable;
using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

std::string Name(int i) { return "name " + std::to_string(i); }

// `count` records of NAME C(250) and QTY N(6), 257 bytes each: about 16 to a
// page of the file.
std::string CreateWide(engine::Engine& eng, const std::string& path, int count) {
  std::string table = eng.CreateDBF(path, {{"NAME", 'C', 250, 0}, {"QTY", 'N', 6, 0}});
  eng.settings().flush_on_write = false;
  eng.USE(table + " EXCLUSIVE");
  for (int i = 1; i <= count; ++i) {
    eng.ClearRecord();
    eng.PutField("NAME", Name(i));
    eng.PutField("QTY", std::to_string(i));
    eng.AppendRec();
  }
  eng.USE("");
  eng.settings().flush_on_write = true;
  return table;
}

std::string Trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

class ReadPathTest : public ::testing::TestWithParam<bool> {
 protected:
  bool exclusive() const { return GetParam(); }
  void Open(int count) {
    table_ = CreateWide(eng_, dir_.File("wide.dbf"), count);
    eng_.USE(table_ + (exclusive() ? " EXCLUSIVE" : ""));
  }
  engine::WorkArea& area() { return eng_.CurrentArea(); }
  std::string NameHere() { return Trimmed(eng_.GetField("NAME")); }
  // Takes the locks a shared table needs around a write.
  void Replace(uint32_t recno, const std::string& name) {
    eng_.GO(recno);
    ASSERT_TRUE(engine::RLockRecord(area(), recno));
    eng_.PutField("NAME", name);
    eng_.ReplaceRec();
    engine::UnLock(area());
  }

  ScratchDir dir_;
  engine::Engine eng_;
  std::string table_;
};

// Forwards and backwards over many pages of the file, every record with
// its own values, fields asked for in any order or not at all.
TEST_P(ReadPathTest, EveryRecordShowsItsOwnValuesBothWays) {
  const int count = 700;
  Open(count);
  int n = 0;
  for (eng_.GoTop(); !eng_.dEOF(); eng_.SKIP()) {
    ++n;
    ASSERT_EQ(eng_.RecNo(), static_cast<uint32_t>(n));
    if (n % 3 == 0) continue;  // nothing asked for: the next record decodes afresh
    if (n % 2 == 0) {
      ASSERT_EQ(area().value(2).integer, n);
    }
    ASSERT_EQ(NameHere(), Name(n));
    ASSERT_EQ(area().value(2).integer, n);
  }
  EXPECT_EQ(n, count);
  for (eng_.GoBottom(); !eng_.dBOF(); eng_.SKIP(-1)) {
    ASSERT_EQ(NameHere(), Name(n));
    ASSERT_EQ(area().value(2).integer, n);
    --n;
  }
  EXPECT_EQ(n, 0);
}

// This table's own writes reach the records it reads next: a replace, a
// deleted mark and an append.
TEST_P(ReadPathTest, OwnWritesAreSeenByTheNextReads) {
  Open(600);
  eng_.GoTop();
  eng_.SKIP();
  eng_.SKIP();
  Replace(5, "changed five");
  eng_.GO(6);
  ASSERT_TRUE(engine::RLockRecord(area(), 6));
  eng_.DeleteRec();
  engine::UnLock(area());

  eng_.GO(3);
  eng_.SKIP();
  eng_.SKIP();
  EXPECT_EQ(NameHere(), "changed five");
  eng_.SKIP();
  EXPECT_TRUE(eng_.Deleted());
  eng_.SKIP();
  EXPECT_EQ(NameHere(), Name(7));

  eng_.GoBottom();
  eng_.SKIP(-1);
  ASSERT_TRUE(engine::ALock(area()));
  eng_.ClearRecord();
  eng_.PutField("NAME", "appended");
  eng_.AppendRec();
  engine::UnLock(area());
  eng_.GO(599);
  eng_.SKIP();
  eng_.SKIP();
  EXPECT_EQ(NameHere(), "appended");
  EXPECT_EQ(eng_.RecNo(), 601u);
}

// A value asked for keeps the record it was decoded from until the record
// changes as a whole; a put changes it at once.
TEST_P(ReadPathTest, ValuesFollowTheRecordBuffer) {
  Open(3);
  eng_.GO(1);
  EXPECT_EQ(area().value(2).integer, 1);
  eng_.GO(2);
  EXPECT_EQ(area().value(2).integer, 2);
  eng_.PutField("QTY", "42");
  EXPECT_EQ(area().value(2).integer, 42);
  eng_.ClearRecord();
  EXPECT_EQ(area().value(2).integer, 0);
  EXPECT_EQ(area().value(1).text, std::string(250, ' '));
  eng_.GO(3);
  engine::WorkArea::CurrentRecord saved = area().SaveCurrent();
  eng_.GO(1);
  area().RestoreCurrent(saved);
  EXPECT_EQ(NameHere(), Name(3));
  EXPECT_EQ(area().value(2).integer, 3);
}

// Another program cuts the table short while it is open here (the pages of
// the mapping beyond the new end raise bus errors): reading a record that is
// gone is the short-read error, and the records that are left still read.
TEST_P(ReadPathTest, TableCutShortElsewhereGivesAnErrorNotACrash) {
  Open(700);
  eng_.GO(650);
  ASSERT_EQ(NameHere(), Name(650));
  std::filesystem::resize_file(
      table_, area().header().header_length + 2 * area().header().record_length);
  EXPECT_ENGINE_ERROR(eng_.GO(600), 213, "File:  " + table_ + "  [GetDbfRecord]");
  eng_.GO(2);
  EXPECT_EQ(NameHere(), Name(2));
  EXPECT_ENGINE_ERROR(eng_.GO(3), 213, "File:  " + table_ + "  [GetDbfRecord]");
}

INSTANTIATE_TEST_SUITE_P(SharedAndExclusive, ReadPathTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Exclusive" : "Shared"; });

// A number that did not fit is stored as asterisks and reads as 0; writing
// the record again after changing another field stores that 0, as it did
// when every field was decoded with the record.
TEST(LazyValues, UntouchedFieldsAreWrittenBackAsTheyRead) {
  ScratchDir dir;
  WriteBytes(dir.File("n.dbf"),
             BuildTable(0x03, {{"NAME", 'C', 4}, {"QTY", 'N', 3}, {"PRICE", 'N', 6, 2}},
                        {"abcd***   1.5"}));
  engine::Engine eng;
  eng.USE(dir.File("n.dbf") + " EXCLUSIVE");
  eng.PutField("NAME", "wxyz");
  eng.ReplaceRec();
  eng.USE("");
  const std::vector<uint8_t> bytes = ReadBytes(dir.File("n.dbf"));
  const size_t header = 32 + 32 * 3 + 1;
  EXPECT_EQ(std::string(bytes.begin() + header, bytes.begin() + header + 14),
            " wxyz  0  1.50");
}

// A table whose last record is cut short: a scan stops at the whole records,
// and the cut one is not a record.
TEST(RecordRead, PartialLastRecordIsNotRead) {
  ScratchDir dir;
  std::vector<std::string> records;
  for (int i = 0; i < 50; ++i) records.push_back("rec" + std::to_string(100 + i));
  std::vector<uint8_t> bytes = BuildTable(0x03, {{"NAME", 'C', 6}}, records);
  bytes.erase(bytes.end() - 4, bytes.end());  // the end mark and 3 bytes of the last record
  WriteBytes(dir.File("p.dbf"), bytes);
  engine::Engine eng;
  eng.settings().repair_record_count = true;
  eng.USE(dir.File("p.dbf") + " EXCLUSIVE");
  EXPECT_EQ(eng.RecCount(), 49u);
  int n = 0;
  for (eng.GoTop(); !eng.dEOF(); eng.SKIP()) {
    EXPECT_EQ(eng.GetField("NAME"), "rec" + std::to_string(100 + n));
    ++n;
  }
  EXPECT_EQ(n, 49);
}

// Memo texts shorter and longer than the first read, and one that fits it
// exactly.
TEST(MemoRead, TextsOfEveryLengthReadWhole) {
  ScratchDir dir;
  engine::Engine eng;
  std::string table = eng.CreateDBF(dir.File("m.dbf"), {{"NOTES", 'M', 10, 0}});
  eng.USE(table + " EXCLUSIVE");
  std::vector<std::string> texts;
  for (size_t length : {1u, 503u, 504u, 505u, 1500u}) {
    std::string text;
    for (size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    texts.push_back(text);
    eng.ClearRecord();
    eng.PutField("NOTES", text);
    eng.AppendRec();
  }
  for (size_t i = 0; i < texts.size(); ++i) {
    eng.GO(static_cast<uint32_t>(i + 1));
    EXPECT_EQ(eng.GetMemo(1), texts[i]) << texts[i].size();
  }
}

// A memo file held exclusively reads its texts ahead; a text this table
// rewrites in place is read anew.
TEST(MemoRead, TextRewrittenHereIsReadAnew) {
  ScratchDir dir;
  engine::Engine eng;
  std::string table = eng.CreateDBF(dir.File("m.dbf"), {{"NOTES", 'M', 10, 0}});
  eng.USE(table + " EXCLUSIVE");
  for (const char* text : {"first text", "second text", "third text"}) {
    eng.ClearRecord();
    eng.PutField("NOTES", text);
    eng.AppendRec();
  }
  eng.GO(1);
  ASSERT_EQ(eng.GetMemo(1), "first text");  // the window holds all three
  eng.GO(2);
  const auto block = static_cast<uint32_t>(eng.CurrentArea().value(1).integer);
  ASSERT_EQ(eng.RewriteMemoLines(block, {"second", "rewritten"}), block);  // in place
  EXPECT_EQ(eng.GetMemo(1), "second\r\nrewritten");
  eng.GO(3);
  EXPECT_EQ(eng.GetMemo(1), "third text");
}

}  // namespace
