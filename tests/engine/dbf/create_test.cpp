// Creating tables: exact bytes, field corrections, invalid definitions.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/file.h"
#include "platform/local_date.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::ReadBytes;
using dbf_test::ScratchDir;
using dbf_test::U16At;
using dbf_test::U32At;
using engine::FieldRequest;

std::vector<FieldRequest> AddressBookFields() {
  return {{"a_id", 'C', 38, 0}, {"a_name", 'C', 20, 0}};
}

// Two descriptors give a header length of 32 + 2×32 + 1 = 97 bytes and a record length of 1 + 38 +
// 20 = 59 bytes. With no records, the file is the header plus the end mark: 98 bytes.
TEST(CreateDbf, TableWithoutMemoIsHeaderPlusEndMark) {
  ScratchDir dir;
  engine::Engine eng;
  std::string path = eng.CreateDBF(dir.File("vrTable1.dbf"), AddressBookFields());
  EXPECT_EQ(path, dir.File("vrTable1.dbf"));
  auto b = ReadBytes(path);
  ASSERT_EQ(b.size(), 98u);
  platform::LocalDate today = platform::Today();
  EXPECT_EQ(b[0], 0x03);
  // The date bytes hold the year minus 1900, then the month, then the day of creation.
  EXPECT_EQ(b[1], today.year - 1900);
  EXPECT_EQ(b[2], today.month);
  EXPECT_EQ(b[3], today.day);
  EXPECT_EQ(U32At(b, 4), 0u);
  EXPECT_EQ(U16At(b, 8), 97);
  EXPECT_EQ(U16At(b, 10), 59);
  // The rest of the 32-byte header after the two lengths must be zero.
  for (size_t i = 12; i < 32; ++i) EXPECT_EQ(b[i], 0) << "byte " << i;
  // Descriptor 1: "A_ID", zero-padded name, type, width.
  std::vector<uint8_t> d1(b.begin() + 32, b.begin() + 64);
  std::vector<uint8_t> want1(32, 0);
  const char name1[] = "A_ID";
  std::copy(name1, name1 + 4, want1.begin());
  want1[11] = 'C';
  want1[16] = 38;
  EXPECT_EQ(d1, want1);
  EXPECT_EQ(std::string(b.begin() + 64, b.begin() + 70), "A_NAME");
  EXPECT_EQ(b[64 + 16], 20);
  EXPECT_EQ(b[96], 0x0D);
  EXPECT_EQ(b[97], 0x1A);
  // The test checks both cases of the extension, so that no memo file exists under either name.
  EXPECT_FALSE(platform::FileExists(dir.File("vrTable1.dbt")));
  EXPECT_FALSE(platform::FileExists(dir.File("vrTable1.DBT")));
}

// The header is 32 + 3×32 + 1 = 129 bytes. The record is 1 + 38 + 10 + 1 = 50 bytes, because the
// memo width becomes 10 and the logical width becomes 1.
TEST(CreateDbf, TableWithMemoHasVersion8BAndA24ByteMemoFile) {
  ScratchDir dir;
  engine::Engine eng;
  std::string path = eng.CreateDBF(
      dir.File("vrTable2.dbf"),
      {{"o_id", 'C', 38, 0}, {"o_remarks", 'M', 1, 0}, {"o_flag", 'l', 5, 2}});
  auto b = ReadBytes(path);
  EXPECT_EQ(b[0], 0x8B);
  EXPECT_EQ(U16At(b, 8), 32 * 3 + 33);
  EXPECT_EQ(U16At(b, 10), 1 + 38 + 10 + 1);
  EXPECT_EQ(b[64 + 11], 'M');
  EXPECT_EQ(b[64 + 16], 10);  // memo width forced to 10
  EXPECT_EQ(b[96 + 11], 'L');  // type upper-cased
  EXPECT_EQ(b[96 + 16], 1);
  // The logical field was asked for with 2 decimals, and they are stored as 0.
  EXPECT_EQ(b[96 + 17], 0);   // decimals only for N and F
  EXPECT_EQ(b.size(), 32u * 3 + 33 + 1);

  auto m = ReadBytes(dir.File("vrTable2.dbt"));
  // The memo file is only a 24-byte header: the value 1 as a little-endian number, then the
  // table's base name at bytes 8 to 15, then the bytes shown.
  std::vector<uint8_t> want = {1, 0, 0, 0, 0, 0, 0, 0, 'v', 'r', 'T', 'a', 'b', 'l', 'e', '2',
                               0, 0, 0x02, 0x01, 0x00, 0x02, 0, 0};
  EXPECT_EQ(m, want);
}

TEST(CreateDbf, FieldCorrectionsAndAllowedTypes) {
  ScratchDir dir;
  engine::Engine eng;
  // These definitions are corrected, not refused. The name is trimmed and upper-cased, a date
  // width of 3 becomes 8, a long name is cut to 10 characters, and type B is accepted.
  std::string path = eng.CreateDBF(dir.File("T"), {{"  born  ", 'D', 3, 2},
                                                   {"averyverylongname", 'N', 12, 3},
                                                   {"pic", 'B', 4, 0},
                                                   {"rate", 'F', 9, 4}});
  // A name without an extension gets .DBF added, and that path is returned.
  EXPECT_EQ(path, dir.File("T.DBF"));
  eng.USE(path);
  ASSERT_EQ(eng.FieldCount(), 4);
  EXPECT_EQ(eng.Field(1), "BORN");
  EXPECT_EQ(eng.FieldLen(1), 8);
  EXPECT_EQ(eng.FieldDec(1), 0);
  EXPECT_EQ(eng.Field(2), "AVERYVERYL");
  EXPECT_EQ(eng.FieldDec(2), 3);
  EXPECT_EQ(eng.FieldType(3), 'M');  // B is read as M
  EXPECT_EQ(eng.FieldLen(3), 10);
  EXPECT_EQ(eng.FieldType(4), 'F');
  EXPECT_EQ(eng.FieldDec(4), 4);
  // The B field counts as a memo field, so a memo file is created.
  EXPECT_TRUE(platform::FileExists(dir.File("T.DBT")));
}

TEST(CreateDbf, InvalidDefinitionsFailWith211) {
  // Each definition is invalid for one reason: an unknown type, a blank name, a zero width for C,
  // N and F, a C width of 255, two names differing only in case, or no fields at all.
  const std::vector<std::vector<FieldRequest>> bad = {
      {{"name", 'X', 10, 0}},
      {{"   ", 'C', 10, 0}},
      {{"name", 'C', 0, 0}},
      {{"num", 'N', 0, 0}},
      {{"num", 'F', 0, 0}},
      {{"name", 'C', 255, 0}},
      {{"a", 'C', 5, 0}, {"A", 'C', 5, 0}},
      {},
  };
  ScratchDir dir;
  engine::Engine eng;
  for (const auto& fields : bad) {
    EXPECT_ENGINE_ERROR(eng.CreateDBF(dir.File("bad.dbf"), fields), 211,
                        "Invalid dBASE field definition [CreateDBF]");
  }
  // A refused definition creates no file, and the engine keeps 211 as its last error.
  EXPECT_FALSE(platform::FileExists(dir.File("bad.dbf")));
  EXPECT_EQ(eng.errors().LastErrorNumber(), 211);
}

TEST(CreateDbf, WriteErrorNamesThePath) {
  engine::Engine eng;
  // Error 3 is expected here, with the failed path named in the detail.
  EXPECT_ENGINE_ERROR(eng.CreateDBF("/nonexistent-folder/x.dbf", AddressBookFields()), 3,
                      "Error writing /nonexistent-folder/x.dbf. [CreateDbf]");
}

// A second engine may not recreate a table that the first engine has open. The file keeps its 98
// bytes.
TEST(CreateDbf, RefusesToTruncateATableOpenElsewhere) {
  ScratchDir dir;
  engine::Engine eng;
  std::string path = eng.CreateDBF(dir.File("open.dbf"), AddressBookFields());
  eng.USE(path);
  engine::Engine other;
  EXPECT_ENGINE_ERROR_NUMBER(other.CreateDBF(path, AddressBookFields()), 32);
  EXPECT_EQ(ReadBytes(path).size(), 98u);
}

}  // namespace
