// Opening tables: accepted versions and layouts, the errors of the open
// sequence, record-count repair, work areas and aliases.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::BuildTable;
using dbf_test::PutU16;
using dbf_test::PutU32;
using dbf_test::RawField;
using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::WriteBytes;

// Records are 1 + 6 + 4 = 11 bytes, the delete flag first.
const std::vector<RawField> kTwoFields = {{"NAME", 'C', 6}, {"QTY", 'N', 4}};

std::vector<uint8_t> TwoRecords(uint8_t version = 0x03) {
  return BuildTable(version, kTwoFields, {"Anna    12", "Bert   345"});
}

TEST(OpenTable, ReadsDbase3And4Versions) {
  // Versions with bit 0x80 set need a memo file to open, so a zeroed 512-byte one is written for
  // them.
  for (uint8_t version : {0x03, 0x83, 0x8B, 0xF5}) {
    ScratchDir dir;
    WriteBytes(dir.File("t.dbf"), TwoRecords(version));
    if (version & 0x80) dbf_test::WriteBytes(dir.File("t.dbt"), std::vector<uint8_t>(512, 0));
    engine::Engine eng;
    eng.USE(dir.File("t.dbf"));
    EXPECT_EQ(eng.RecCount(), 2u) << int(version);
    EXPECT_EQ(eng.GetField("name"), "Anna  ");
    EXPECT_EQ(eng.CurrentArea().value(2).integer, 12);
    eng.SKIP();
    // Fields can be fetched by number; the numeric text keeps its leading blank.
    EXPECT_EQ(eng.GetField(2), " 345");
  }
}

TEST(OpenTable, ReadsTheDbase2Layout) {
  // 8-byte prologue, 16-byte descriptors from offset 8, data at 521.
  std::vector<uint8_t> b(521, 0);
  // Byte 0 is the version and bytes 1 and 2 the 16-bit record count.
  b[0] = 0x02;
  PutU16(b, 1, 2);
  // Month, day and year after 1900 in bytes 3 to 5, read back as December 1985.
  b[3] = 12;
  b[4] = 31;
  b[5] = 85;
  // The record length 11 sits at offset 6.
  PutU16(b, 6, 11);
  const char* names[] = {"NAME", "QTY"};
  int widths[] = {6, 4};
  for (int i = 0; i < 2; ++i) {
    // Each 16-byte descriptor has its name from byte 0, its type at byte 11 and its width at byte
    // 12.
    uint8_t* d = &b[8 + 16 * i];
    std::copy(names[i], names[i] + strlen(names[i]), d);
    d[11] = i == 0 ? 'C' : 'N';
    d[12] = static_cast<uint8_t>(widths[i]);
  }
  // The terminator follows the two descriptors; the vector's initial 521 bytes put the data at
  // offset 521.
  b[8 + 32] = 0x0D;
  for (std::string rec : {" Anna    12", "*Bert   345"}) b.insert(b.end(), rec.begin(), rec.end());
  ScratchDir dir;
  WriteBytes(dir.File("old.dbf"), b);
  engine::Engine eng;
  eng.USE(dir.File("old.dbf"));
  const auto& h = eng.CurrentArea().header();
  EXPECT_EQ(h.year, 1985);
  EXPECT_EQ(h.month, 12);
  EXPECT_EQ(eng.RecCount(), 2u);
  EXPECT_EQ(eng.FieldCount(), 2);
  EXPECT_EQ(eng.GetField(1), "Anna  ");
  eng.GO(2);
  EXPECT_TRUE(eng.Deleted());
  EXPECT_EQ(eng.GetField(2), " 345");
}

TEST(OpenTable, ReadsTheLevel7Layout) {
  for (uint8_t version : {0x04, 0x8C}) {
    // 32-byte prologue, 36-byte language block, 48-byte descriptors.
    size_t hl = 32 + 36 + 48 * 2 + 1;
    std::vector<uint8_t> b(hl, 0);
    b[0] = version;
    b[1] = 124;
    b[2] = 1;
    b[3] = 2;
    // One record; the header length goes at offset 8 and the record length 1 + 12 + 3 = 16 at
    // offset 10.
    PutU32(b, 4, 1);
    PutU16(b, 8, static_cast<uint32_t>(hl));
    PutU16(b, 10, 1 + 12 + 3);
    const char lang[] = "DBWINWE0";
    std::copy(lang, lang + 8, &b[32]);
    const char n1[] = "LONGFIELDNAME_1";
    // Descriptors start at 68 (32 + 36); the name may run to 32 bytes, so it can exceed 11
    // characters.
    std::copy(n1, n1 + strlen(n1), &b[68]);
    // Type at +32 and width at +33 in each 48-byte descriptor; the second begins at 68 + 48 = 116.
    b[68 + 32] = 'C';
    b[68 + 33] = 12;
    b[116] = 'N';
    b[116 + 1] = 'R';
    b[116 + 32] = 'N';
    b[116 + 33] = 3;
    b[hl - 1] = 0x0D;
    // Delete flag, 12 characters of text, then " 42" in the 3-wide numeric field.
    std::string rec = " hello world  42";
    b.insert(b.end(), rec.begin(), rec.end());
    ScratchDir dir;
    WriteBytes(dir.File("l7.dbf"), b);
    if (version & 0x80) WriteBytes(dir.File("l7.dbt"), std::vector<uint8_t>(512, 0));
    engine::Engine eng;
    eng.USE(dir.File("l7.dbf"));
    EXPECT_EQ(eng.Field(1), "LONGFIELDNAME_1");
    EXPECT_EQ(eng.Field(2), "NR");
    EXPECT_EQ(eng.GetField(1), "hello world ");
    EXPECT_EQ(eng.CurrentArea().value(2).integer, 42);
  }
}

TEST(OpenTable, YearByteAsYearMinus1900OrModulo100AndLanguageByteSet) {
  ScratchDir dir;
  auto b = TwoRecords();
  b[1] = 24;  // 2024 written as year mod 100
  b[29] = 0x57;  // a language driver byte
  WriteBytes(dir.File("t.dbf"), b);
  engine::Engine eng;
  eng.USE(dir.File("t.dbf"));
  EXPECT_EQ(eng.CurrentArea().header().year, 2024);
  EXPECT_EQ(eng.RecCount(), 2u);
  eng.USE("");
  // 124 read as 1900 + 124 gives the same year.
  b[1] = 124;
  WriteBytes(dir.File("t.dbf"), b);
  eng.USE(dir.File("t.dbf"));
  EXPECT_EQ(eng.CurrentArea().header().year, 2024);
}

// One damaged file: a label, its bytes, the expected error number and the end of the detail, which
// the loop prefixes.
struct DamageCase {
  const char* what;
  std::vector<uint8_t> bytes;
  int number;
  std::string detail_suffix;
};

TEST(OpenTable, DamagedFilesGiveEngineErrors) {
  std::vector<DamageCase> cases;
  {
    auto b = TwoRecords();
    b.resize(20);
    cases.push_back({"short prologue", b, 210,
                     " is not a dBASE database. (Prolog is less than 32 bytes) [USE/OpenDBF]"});
  }
  {
    auto b = TwoRecords();
    b[0] = 0x30;
    cases.push_back({"unknown version", b, 210,
                     " is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]"});
  }
  {
    auto b = TwoRecords();
    PutU16(b, 8, 40);  // room for no descriptor
    cases.push_back({"no field slot", b, 210,
                     " is not a dBASE database. (Number of fields is out of range) [Use/OpenDbf]"});
  }
  {
    auto b = TwoRecords();
    // 32 + 32 × 300 + 1 implies 300 descriptors, outside the accepted range.
    PutU16(b, 8, 32 + 32 * 300 + 1);
    cases.push_back({"too many fields", b, 210,
                     " is not a dBASE database. (Number of fields is out of range) [Use/OpenDbf]"});
  }
  {
    auto b = TwoRecords();
    // 200 descriptors is in range, so what fails is reading a header longer than the file, error
    // 100.
    PutU16(b, 8, 32 + 32 * 200 + 1);  // header longer than the file
    cases.push_back({"short header", b, 100, " [Use/OpenDbf]"});
  }
  {
    auto b = TwoRecords();
    // 200 is not the 11 bytes the descriptors add up to.
    PutU16(b, 10, 200);
    cases.push_back({"record length mismatch", b, 210,
                     " is not a dBASE database. (Record length does not match the field "
                     "descriptors) [Use/OpenDbf]"});
  }
  {
    auto b = TwoRecords();
    // A terminator where the first descriptor should be leaves zero fields and gives 222, not the
    // out-of-range 210.
    b[32] = 0x0D;
    cases.push_back({"no descriptors", b, 222,
                     " is not a dBASE database. (No field descriptors) [Use/OpenDbf]"});
  }
  for (const auto& c : cases) {
    ScratchDir dir;
    std::string path = dir.File("bad.dbf");
    WriteBytes(path, c.bytes);
    engine::Engine eng;
    // Only the read error starts its detail with "Error reading"; the others start with the path.
    std::string prefix = c.number == 100 ? "Error reading " + path : path;
    EXPECT_ENGINE_ERROR(eng.USE(path), c.number, prefix + c.detail_suffix);
    // A failed open leaves the area closed and keeps the error number in errors().
    EXPECT_FALSE(eng.CurrentArea().IsOpen()) << c.what;
    EXPECT_EQ(eng.errors().LastErrorNumber(), c.number) << c.what;
  }
}

TEST(OpenTable, UnknownFieldTypeIs211) {
  ScratchDir dir;
  std::string path = dir.File("t.dbf");
  WriteBytes(path, BuildTable(0x03, {{"NAME", 'C', 6}, {"WHEN", 'T', 8}}, {}));
  engine::Engine eng;
  EXPECT_ENGINE_ERROR(eng.USE(path), 211,
                      "Field: WHEN [T] in " + path + " is not a valid field type");
}

TEST(OpenTable, MissingFileAndMissingMemoFile) {
  ScratchDir dir;
  engine::Engine eng;
  // Without an extension the name is tried with ".DBF" added, and that name is reported.
  EXPECT_ENGINE_ERROR(eng.USE(dir.File("none")), 2,
                      "Failure to open " + dir.File("none.DBF") + " [USE/OpenDbf]");
  WriteBytes(dir.File("m.dbf"), TwoRecords(0x8B));
  // Version 0x8B needs a .dbt beside the table; without it the open fails with 2 and the area
  // stays closed.
  EXPECT_ENGINE_ERROR(eng.USE(dir.File("m.dbf")), 2,
                      "Memo file not found: " + dir.File("m.dbt") + " [USE]");
  EXPECT_FALSE(eng.CurrentArea().IsOpen());
}

TEST(OpenTable, RecordCountRepairAndPartialRecord) {
  ScratchDir dir;
  std::vector<std::string> recs;
  // Each record is "Rec" + 100..111 as the name and 1000..1011 as the quantity, 10 characters
  // each.
  for (int i = 0; i < 12; ++i) recs.push_back("Rec" + std::to_string(100 + i) + std::to_string(1000 + i));
  auto b = BuildTable(0x03, kTwoFields, recs);
  PutU32(b, 4, 10);  // the header says 10
  b.pop_back();      // no end mark
  // 4 bytes, less than the 11-byte record, so this partial record is not counted.
  b.insert(b.end(), {' ', 'P', 'a', 'r'});  // a partial 13th record
  WriteBytes(dir.File("t.dbf"), b);

  engine::Engine eng;
  eng.settings().repair_record_count = true;
  eng.USE(dir.File("t.dbf") + " EXCLUSIVE");
  // With repair on, the exclusive open counts whole records from the file size: 12, not the
  // header's 10.
  EXPECT_EQ(eng.RecCount(), 12u);
  eng.GO(12);
  EXPECT_EQ(eng.GetField(1), "Rec111");
  eng.USE("");

  eng.settings().repair_record_count = false;
  eng.USE(dir.File("t.dbf") + " EXCLUSIVE");
  // With repair off the exclusive open keeps the header's 10.
  EXPECT_EQ(eng.RecCount(), 10u);
  eng.USE("");

  // Shared tables always count from the file size.
  eng.USE(dir.File("t.dbf"));
  EXPECT_EQ(eng.RecCount(), 12u);
}

TEST(OpenTable, HeaderCountBeyondTheFileGivesAnErrorNotACrash) {
  ScratchDir dir;
  auto b = TwoRecords();
  PutU32(b, 4, 50);
  WriteBytes(dir.File("t.dbf"), b);
  engine::Engine eng;
  eng.USE(dir.File("t.dbf") + " EXCLUSIVE");
  // The header's 50 is kept though the file holds 2 records.
  EXPECT_EQ(eng.RecCount(), 50u);
  // Reading record 10, past the stored data, fails with 213.
  EXPECT_ENGINE_ERROR(eng.GO(10), 213, "File:  " + dir.File("t.dbf") + "  [GetDbfRecord]");
}

TEST(WorkAreas, SelectAndErrors) {
  engine::Engine eng;
  EXPECT_EQ(eng.CurrentAreaNumber(), 1);
  eng.Select(33);
  EXPECT_EQ(eng.CurrentAreaNumber(), 33);
  // Area numbers run from 1 to 33; 34 and -1 are refused.
  EXPECT_ENGINE_ERROR(eng.Select(34), 220, "Invalid workarea selected = [Select(34)]");
  EXPECT_ENGINE_ERROR(eng.Select(-1), 220, "Invalid workarea selected = [Select(-1)]");
  EXPECT_ENGINE_ERROR(eng.GoTop(), 215, "No database in use [GoTop]  WorkArea = 33");
  // TakeLastError hands back the recorded error and clears it, so HasError is false afterwards.
  auto taken = eng.errors().TakeLastError();
  ASSERT_TRUE(taken.has_value());
  EXPECT_EQ(taken->number(), 215);
  EXPECT_FALSE(eng.errors().HasError());

  ScratchDir dir;
  WriteBytes(dir.File("t.dbf"), TwoRecords());
  for (int i = 1; i <= 33; ++i) {
    // Select(0) picks the lowest free area, so the loop fills 1 to 33 in order.
    eng.Select(0);
    EXPECT_EQ(eng.CurrentAreaNumber(), i);
    // Each open needs its own alias, since the same file's default alias would collide.
    eng.USE(dir.File("t.dbf") + " ALIAS A" + std::to_string(i));
  }
  EXPECT_ENGINE_ERROR(eng.Select(0), 220, "No free workarea available [Select(0)]");
  eng.Select(5);
  eng.USE("");
  eng.Select(0);
  // Closing area 5 made it the lowest free area.
  EXPECT_EQ(eng.CurrentAreaNumber(), 5);
  eng.CloseAll();
  for (int i = 1; i <= 33; ++i) EXPECT_FALSE(eng.Area(i).IsOpen());
}

TEST(WorkAreas, UseTextAliasesAndCollisions) {
  ScratchDir dir;
  WriteBytes(dir.File("people.dbf"), TwoRecords());
  engine::Engine eng;
  eng.USE(dir.File("people"));  // extension added, lower case found
  EXPECT_EQ(eng.CurrentArea().path(), dir.File("people.dbf"));
  // The default alias is the file's stem in upper case; FindArea matches it regardless of case.
  EXPECT_EQ(eng.CurrentArea().alias(), "PEOPLE");
  EXPECT_FALSE(eng.CurrentArea().exclusive());
  EXPECT_EQ(eng.FindArea("people"), &eng.CurrentArea());

  eng.Select(2);
  // Area 1 already holds the default alias PEOPLE, so a second open needs another alias.
  EXPECT_ENGINE_ERROR(eng.USE(dir.File("people.dbf")), 220,
                      "Alias PEOPLE is already in use [USE]");
  eng.USE(dir.File("people.dbf") + " alias Second");
  EXPECT_EQ(eng.CurrentArea().alias(), "SECOND");
  EXPECT_EQ(eng.FindArea("second"), &eng.Area(2));
  eng.USE("");
  // Closing the area drops its alias from the lookup.
  EXPECT_EQ(eng.FindArea("second"), nullptr);

  // Exclusive while shared elsewhere: sharing violation.
  EXPECT_ENGINE_ERROR(eng.USE(dir.File("people.dbf") + " EXCLUSIVE ALIAS X"), 32,
                      "Failure to open " + dir.File("people.dbf") + " [USE/OpenDbf]");
  eng.Select(1);
  eng.USE("");
  eng.Select(2);
  // ALIAS and EXCLUSIVE are accepted in either order once area 1 no longer holds the file.
  eng.USE(dir.File("people.dbf") + " ALIAS X EXCLUSIVE");
  EXPECT_TRUE(eng.CurrentArea().exclusive());
  EXPECT_EQ(eng.CurrentArea().alias(), "X");
  eng.Select(1);
  // While area 2 holds the file exclusively, even a shared open fails with 32.
  EXPECT_ENGINE_ERROR_NUMBER(eng.USE(dir.File("people.dbf")), 32);
}

TEST(WorkAreas, OpenModeOverrideReadOnly) {
  ScratchDir dir;
  WriteBytes(dir.File("t.dbf"), TwoRecords());
  engine::Engine eng;
  // The override forces a shared read-only open though EXCLUSIVE is asked for; writes then fail
  // with 5.
  eng.settings().open_mode_override = engine::kAccessSharedReadOnly;
  eng.USE(dir.File("t.dbf") + " EXCLUSIVE");
  EXPECT_TRUE(eng.CurrentArea().read_only());
  EXPECT_FALSE(eng.CurrentArea().exclusive());
  EXPECT_ENGINE_ERROR_NUMBER(eng.ReplaceRec(), 5);
  EXPECT_ENGINE_ERROR_NUMBER(eng.AppendRec(), 5);
  // Another shared opener is welcome.
  engine::Engine other;
  other.USE(dir.File("t.dbf"));
  EXPECT_EQ(other.RecCount(), 2u);
}

TEST(WorkAreas, EmptyTableOpensAtRecordZeroWithBothEndFlags) {
  ScratchDir dir;
  engine::Engine eng;
  // CreateDBF returns the created table's path; with no records the position is 0.
  eng.USE(eng.CreateDBF(dir.File("e.dbf"), {{"name", 'C', 5, 0}}));
  EXPECT_EQ(eng.RecNo(), 0u);
  EXPECT_TRUE(eng.dBOF());
  EXPECT_TRUE(eng.dEOF());
  EXPECT_ENGINE_ERROR(eng.SKIP(), 212, dir.File("e.dbf") + " is empty [SKIP]");
}

TEST(WorkAreas, FieldTableErrors) {
  ScratchDir dir;
  WriteBytes(dir.File("t.dbf"), TwoRecords());
  engine::Engine eng;
  eng.USE(dir.File("t.dbf"));
  // Names match after trimming blanks and regardless of case; an unknown name gives 0, not an
  // error.
  EXPECT_EQ(eng.FieldNo(" qty "), 2);
  EXPECT_EQ(eng.FieldNo("nope"), 0);
  // Valid numbers here are 1 and 2; anything else, including 0 and negatives, gives 220.
  EXPECT_ENGINE_ERROR(eng.FieldLen(3), 220, "Invalid field number. [FieldLen(3)]");
  EXPECT_ENGINE_ERROR(eng.FieldType(0), 220, "Invalid field number. [FieldType(0)]");
  EXPECT_ENGINE_ERROR(eng.FieldDec(9), 220, "Invalid field number. [FieldDec(9)]");
  EXPECT_ENGINE_ERROR(eng.Field(-2), 220, "Invalid field number. [Field(-2)]");
  // GetField by an unknown name is an error, unlike FieldNo.
  EXPECT_ENGINE_ERROR(eng.GetField("nope"), 220,
                      "Field \"nope\" not in \"" + dir.File("t.dbf") + "\" [GetField]");
}

}  // namespace
