// An independent oracle: libzint draws KIX codes itself. The same texts give
// the same bars in libzint, in our bar table, in the built font and in the
// SVG of velorin-db.

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

#include "output/kix_bars.h"
#include "output/kix_svg.h"
#include "tests/fonts/kix_font_reader.h"
#include "tests/fonts/zint_kix.h"
#include "tests/output/kix_svg_reader.h"

namespace {

using kix_test::BarLetters;
using kix_test::ZintBars;

class KixOracleTest : public ::testing::TestWithParam<std::string> {};

TEST_P(KixOracleTest, TableFontAndSvgDrawWhatLibzintDraws) {
  const std::string& text = GetParam();
  const std::string expected = BarLetters(ZintBars(text));
  ASSERT_EQ(expected.size(), text.size() * 5 - 1);

  const output::KixBarSequence table = output::KixBarsOfText(text);
  EXPECT_EQ(BarLetters(table.bars), expected) << "bar table";

  const QString family = kix_test::LoadKixFont();
  ASSERT_FALSE(family.isEmpty());
  EXPECT_EQ(BarLetters(kix_test::BarKinds(kix_test::FindBars(
                kix_test::RenderText(family, QString::fromStdString(text), 10, 600)))),
            expected)
      << "font";

  EXPECT_EQ(BarLetters(kix_test::SvgBarKinds(
                kix_test::ReadSvgBars(output::KixBarcodeSvg(text, table.bars)))),
            expected)
      << "SVG";
}

// The whole alphabet (libzint takes 18 characters at a time), then codes of
// Dutch and foreign addresses as the KIX builder makes them.
INSTANTIATE_TEST_SUITE_P(Texts, KixOracleTest,
                         ::testing::Values("0123456789ABCDEFGH", "IJKLMNOPQRSTUVWXYZ",
                                           "1234AB12XA", "1234AB12X14", "1234ab7xbis",
                                           "1234ABX2", "1234AB1234", "AU2000",
                                           "1234AB10XABCDE"));

}  // namespace
