// The built KIX Barcode font, rendered at 10 points and read back from the
// pixels: every character shows its own four bars at the postal sizes.

#include <gtest/gtest.h>

#include <QString>

#include <algorithm>
#include <string>

#include "output/kix_bars.h"
#include "tests/fonts/kix_font_reader.h"
#include "tests/output/kix_svg_reader.h"

namespace {

using kix_test::BarKinds;
using kix_test::BarLetters;
using kix_test::DecodeBars;
using kix_test::FindBars;
using kix_test::RenderText;

constexpr int kDpi = 600;
constexpr double kPointSize = 10;
constexpr double kMmPerPixel = 25.4 / kDpi;

class KixFontTest : public ::testing::Test {
 protected:
  void SetUp() override {
    family_ = kix_test::LoadKixFont();
    ASSERT_FALSE(family_.isEmpty()) << "Qt cannot load " << VELORIN_KIX_FONT;
  }
  std::vector<output::KixBar> ReadBars(const std::string& text) const {
    return BarKinds(FindBars(RenderText(family_, QString::fromStdString(text), kPointSize, kDpi)));
  }
  QString family_;
};

TEST_F(KixFontTest, IsTheFamilyTheDocumentNames) { EXPECT_EQ(family_, "KIX Barcode"); }

TEST_F(KixFontTest, EveryCharacterShowsItsOwnFourBars) {
  for (const std::string alphabet :
       {"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz"}) {
    const auto bars = ReadBars(alphabet);
    ASSERT_EQ(bars.size(), 4 * alphabet.size()) << alphabet;
    for (std::size_t i = 0; i < alphabet.size(); ++i) {
      const output::KixCharacterBars expected = *output::KixBarsOf(alphabet[i]);
      const std::vector<output::KixBar> shown(bars.begin() + 4 * i, bars.begin() + 4 * i + 4);
      EXPECT_EQ(BarLetters(shown), BarLetters({expected.begin(), expected.end()}))
          << "character " << alphabet[i];
    }
  }
}

TEST_F(KixFontTest, KixTextsDecodeBackToTheirText) {
  // Codes the KIX builder makes for Dutch and foreign addresses.
  for (const std::string code : {"1234AB12", "1234AB12XA", "1234AB12X14", "1234AB7XBIS",
                                 "1234ABX2", "1234AB1234", "AU2000", "1234AB10XABCDE"}) {
    EXPECT_EQ(DecodeBars(ReadBars(code)), code);
  }
  // Lower case, as a postcode kept without capitals gives it.
  EXPECT_EQ(DecodeBars(ReadBars("1234ab7xbis")), "1234AB7XBIS");
}

// At 10 points the bars have the sizes that sorting machines read: those of
// KixGeometry (which the SVG uses too), within the postal tolerances.
TEST_F(KixFontTest, TenPointsGiveThePostalBarSizes) {
  const auto bars = FindBars(RenderText(family_, "1234AB12XA", kPointSize, kDpi));
  ASSERT_EQ(bars.size(), 40u);
  const auto mm = [](double pixels) { return pixels * kMmPerPixel; };
  const double pitch = mm((bars.back().left + bars.back().right) / 2.0 -
                          (bars.front().left + bars.front().right) / 2.0) /
                       (bars.size() - 1);
  double widths = 0;
  int top = bars[0].top, bottom = bars[0].bottom;
  double tracker = 1e9;
  for (const auto& b : bars) {
    widths += b.right - b.left;
    top = std::min(top, b.top);
    bottom = std::max(bottom, b.bottom);
    tracker = std::min(tracker, mm(b.bottom - b.top));
  }
  const double width = mm(widths / bars.size());
  const double full = mm(bottom - top);

  using G = output::KixGeometry;
  const double pixel = kMmPerPixel;
  EXPECT_NEAR(pitch, G::kBarPitch, 0.01);
  EXPECT_NEAR(width, G::kBarWidth, 2 * pixel);
  EXPECT_NEAR(tracker, G::kTrackerHeight, 2 * pixel);
  EXPECT_NEAR(full, G::kFullHeight, 2 * pixel);

  EXPECT_GE(25.4 / pitch, 20);
  EXPECT_LE(25.4 / pitch, 24);
  EXPECT_GE(width, 0.38);
  EXPECT_LE(width, 0.63);
  EXPECT_GE(tracker, 1.02);
  EXPECT_LE(tracker, 1.52);
  EXPECT_GE(full, 4.22);
  EXPECT_LE(full, 5.84);
}

}  // namespace
