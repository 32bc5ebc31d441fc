// The bar table itself is checked against libzint in tests/fonts; here the
// rules around it: case, characters without bars, and the way back.

#include "output/kix_bars.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/output/kix_svg_reader.h"

namespace {

using output::KixBarsOf;
using output::KixBarsOfText;

TEST(KixBarsTest, LowerCaseLettersHaveTheBarsOfTheirCapitals) {
  for (char c = 'a'; c <= 'z'; ++c) {
    const char capital = static_cast<char>(c - 'a' + 'A');
    ASSERT_TRUE(KixBarsOf(c).has_value()) << c;
    EXPECT_EQ(KixBarsOf(c), KixBarsOf(capital)) << c;
  }
}

TEST(KixBarsTest, EveryCharacterHasItsOwnBarsAndReadsBack) {
  const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  for (char c : alphabet) {
    const auto bars = KixBarsOf(c);
    ASSERT_TRUE(bars.has_value()) << c;
    EXPECT_EQ(output::KixCharacterOf(*bars), c);
  }
  // Bars that break the two-up, two-down rule are no character.
  using B = output::KixBar;
  EXPECT_FALSE(output::KixCharacterOf({B::Full, B::Full, B::Full, B::Tracker}));
}

TEST(KixBarsTest, CharactersOutsideTheCodeHaveNoBars) {
  for (char c : std::string("- /.\0@[`{", 9)) {
    EXPECT_FALSE(KixBarsOf(c).has_value()) << int(c);
  }
}

TEST(KixBarsTest, TextGivesFourBarsPerCharacterOrItsFirstBadCharacter) {
  EXPECT_EQ(kix_test::BarLetters(KixBarsOfText("0z").bars), "TTFF FFTT");
  EXPECT_FALSE(KixBarsOfText("0z").badCharacter);
  EXPECT_TRUE(KixBarsOfText("").bars.empty());

  // A house number split at a space keeps it; an accented addition is one
  // whole UTF-8 character in the message.
  const auto spaced = KixBarsOfText("1234AB3X a");
  EXPECT_TRUE(spaced.bars.empty());
  EXPECT_EQ(spaced.badCharacter, " ");
  EXPECT_EQ(KixBarsOfText("1234AB1X\xC3\xA9").badCharacter, "\xC3\xA9");
}

}  // namespace
