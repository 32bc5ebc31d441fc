/*
 * Tests AddressBlock's line joining and its cap on repeated empty lines, the same cap and negative
 * counts in output::Spaces, FieldText's trimming and case-insensitive lookup, and ascii case
 * changes that leave multi-byte UTF-8 untouched.
 */
#include "output/address_block.h"

#include <gtest/gtest.h>

#include "base/ascii.h"
#include "output/address_record.h"
#include "output/text_rules.h"

namespace {

using output::AddressBlock;

// Lines are joined by "\r\n" and each count adds that many empty lines after its element. A
// trailing count of 2 ends the text with "\r\n\r\n".
TEST(AddressBlockTest, EmptyLinesFollowTheirElement) {
  AddressBlock block;
  block.AddBlockLine("Jansen BV", 1);
  block.AddBlockLine("Hoofdstraat 12A", 0);
  block.AddBlockLine("1234 AB  Amsterdam", 2);
  EXPECT_EQ(block.Text(),
            "Jansen BV\r\n\r\nHoofdstraat 12A\r\n1234 AB  Amsterdam\r\n\r\n");
}

// An empty text adds no line of its own, only its empty lines, and a negative count adds none.
TEST(AddressBlockTest, EmptyTextAddsOnlyTheEmptyLines) {
  AddressBlock block;
  block.AddBlockLine("A", 0);
  block.AddBlockLine("", 0);
  block.AddBlockLine("", 1);
  block.AddBlockLine("B", -3);
  EXPECT_EQ(block.Text(), "A\r\n\r\nB");

  AddressBlock leading;
  leading.AddBlockLine("", 2);
  leading.AddBlockLine("A", 0);
  EXPECT_EQ(leading.Text(), "\r\n\r\nA");
}

// The count is capped at kMaxRepeat, and each empty line costs two bytes ("\r\n"), hence 1 + 2 *
// kMaxRepeat.
TEST(AddressBlockTest, HugeCountsAreHeld) {
  AddressBlock block;
  block.AddBlockLine("A", 2'000'000'000);
  EXPECT_EQ(block.Text().size(), 1 + 2 * output::kMaxRepeat);
  EXPECT_EQ(output::Spaces(2'000'000'000).size(),
            static_cast<std::size_t>(output::kMaxRepeat));
  EXPECT_EQ(output::Spaces(-1), "");
}

// Trailing blanks, tabs and CR/LF are removed while leading spaces stay. Field names match
// regardless of case, and an unknown name or a null record both yield "".
TEST(FieldTextTest, TrailingBlanksAndControlsGoLeadingStay) {
  output::FieldMapRecord record{{"o_pa_pl", "  Amsterdam \t\r\n "},
                                {"O_NAME_1", "Jansen BV      "}};
  EXPECT_EQ(output::FieldText(&record, "o_pa_pl"), "  Amsterdam");
  EXPECT_EQ(output::FieldText(&record, "o_name_1"), "Jansen BV");
  EXPECT_EQ(output::FieldText(&record, "O_Name_1"), "Jansen BV");
  EXPECT_EQ(output::FieldText(&record, "o_unknown"), "");
  EXPECT_EQ(output::FieldText(nullptr, "o_name_1"), "");
}

// Only ASCII letters change case; the bytes of accented UTF-8 letters pass through unchanged.
TEST(TextRulesTest, CapitalsChangeOnlyAsciiLetters) {
  // "Privé Zürich ÀB" keeps its accented letters.
  EXPECT_EQ(ascii::ToUpper("Priv\xC3\xA9 Z\xC3\xBCrich \xC3\x80"
                           "b"),
            "PRIV\xC3\xA9 Z\xC3\xBCRICH \xC3\x80"
            "B");
  EXPECT_EQ(ascii::ToLower("De HEER \xC3\x89MILE"), "de heer \xC3\x89mile");
}

}  // namespace
