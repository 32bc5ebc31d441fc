// The reference tables written by another dBASE IV library read with the
// values their README gives, memos included.

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "tests/engine/dbf/dbf_test_support.h"

namespace {

using dbf_test::ScratchDir;

// Checks that the engine, opening read-only copies of two fixture tables made by another dBASE IV
// library, reads every record with values a fixed formula predicts from its record number.
// CheckReferenceTable copies REF4.DBF and its memo file REF4.DBT into a scratch directory. It then
// checks the header version, the production-index flag, and the record and field counts and names.
// Finally it walks from GoTop with SKIP, comparing each field with Pad and ExpectedNotes. kCities
// is indexed by i % 5, so record 5 expects "Tampa".
const char* const kCities[] = {"Tampa", "Dallas", "Paris", "Zurich", "oslo"};

// Fills with spaces or cuts to the width, as fixed-width character fields read back; Pad("oslo",
// 20) is "oslo" plus 16 spaces.
std::string Pad(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// Every third record has an empty memo. Of the rest, multiples of 5 get 60 extra phrases so the
// text spans several memo blocks: record 10 is long, and record 15 is empty.
std::string ExpectedNotes(int i) {
  if (i % 3 == 0) return "";
  std::string text = "memo for record " + std::to_string(i) + ";";
  if (i % 5 == 0) {
    for (int k = 0; k < 60; ++k) text += " more text to span blocks";
  }
  return text;
}

void CheckReferenceTable(const char* folder, uint32_t records) {
  ScratchDir dir;
  std::string source = std::string(VELORIN_SOURCE_DIR) + "/tests/fixtures/peer-mdx/" + folder;
  for (const char* ext : {".DBF", ".DBT"}) {
    std::filesystem::copy_file(source + "/REF4" + ext, dir.File(std::string("REF4") + ext));
  }
  engine::Engine eng;
  eng.SetShortDateFormat("dd-MM-yyyy");
  eng.USE(dir.File("REF4.DBF"), /*read_only=*/true);
  engine::WorkArea& area = eng.CurrentArea();
  EXPECT_EQ(area.header().version, 0x8B);
  EXPECT_TRUE(area.header().production_index);
  ASSERT_EQ(eng.RecCount(), records);
  ASSERT_EQ(eng.FieldCount(), 7);
  const char* names[] = {"NAME", "CITY", "ACTIVE", "AMOUNT", "RATE", "BORN", "NOTES"};
  for (int f = 0; f < 7; ++f) EXPECT_EQ(eng.Field(f + 1), names[f]);

  eng.GoTop();
  for (int i = 1; i <= static_cast<int>(records); ++i, eng.SKIP()) {
    ASSERT_FALSE(eng.dEOF());
    ASSERT_EQ(eng.RecNo(), static_cast<uint32_t>(i));
    char name[32];
    // Record 2 gives 2 * 7919 = 15838, so "name 015838".
    std::snprintf(name, sizeof name, "name %06ld", (static_cast<long>(i) * 7919) % 1000003);
    EXPECT_EQ(area.value(1).text, Pad(name, 30)) << i;
    EXPECT_EQ(area.value(2).text, Pad(kCities[i % 5], 20)) << i;
    EXPECT_EQ(area.value(3).logical, i % 2 == 1) << i;
    EXPECT_DOUBLE_EQ(area.value(4).number, ((i * 37) % 10000) / 4.0) << i;
    char rate[32];
    std::snprintf(rate, sizeof rate, "%.4f", i / 7.0);
    // Rate is compared as the stored text, right-aligned in 12 characters: record 7 formats as
    // "1.0000" and gets 6 leading spaces.
    EXPECT_EQ(eng.GetField("rate"), Pad("", 12 - strlen(rate)) + rate) << i;
    char born[16];
    // Record 1 expects "02-02-1951".
    std::snprintf(born, sizeof born, "%02d-%02d-%04d", 1 + i % 28, 1 + i % 12, 1950 + i % 50);
    EXPECT_EQ(area.value(6).text, born) << i;
    EXPECT_EQ(eng.GetField("notes"), ExpectedNotes(i)) << i;
  }
  EXPECT_TRUE(eng.dEOF());
}

TEST(PeerTables, SmallReferenceTable) { CheckReferenceTable("small", 20); }
TEST(PeerTables, MultiReferenceTable) { CheckReferenceTable("multi", 1500); }

}  // namespace
