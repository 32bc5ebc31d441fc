/*
 * Checks the KIX barcode SVG by reading it back the way a label program would, through the reader
 * in kix_svg_reader.h. SvgOf draws a code with the bars that KixBarsOfText computes for that same
 * code, so the drawing is always compared against its own encoding. One test compares the bar
 * kinds recovered from the rectangle edges; the other checks positions, sizes and the page box in
 * millimetres against KixGeometry.
 */
#include "output/kix_svg.h"

#include <gtest/gtest.h>

#include <string>

#include "output/kix_bars.h"
#include "tests/output/kix_svg_reader.h"

namespace {

using G = output::KixGeometry;

std::string SvgOf(const std::string& code) {
  return output::KixBarcodeSvg(code, output::KixBarsOfText(code).bars);
}

TEST(KixSvgTest, HasTheBarsOfTheText) {
  for (const char* code : {"1234AB12XA", "1234ab7xbis", "AU2000", "0123456789"}) {
    const auto expected = output::KixBarsOfText(code).bars;
    // Both sides go through BarLetters, so a mismatch prints as groups of four letters instead of
    // two opaque vectors.
    EXPECT_EQ(kix_test::BarLetters(kix_test::SvgBarKinds(kix_test::ReadSvgBars(SvgOf(code)))),
              kix_test::BarLetters(expected))
        << code;
  }
}

TEST(KixSvgTest, DrawsThePostalSizesInMillimetres) {
  const std::string svg = SvgOf("1234AB12");
  const auto bars = kix_test::ReadSvgBars(svg);
  // Eight characters at four bars each give 32 rectangles.
  ASSERT_EQ(bars.size(), 32u);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // Bars stand one pitch apart after the left quiet zone: bar 3 starts at kQuietZone + 3 *
    // kBarPitch.
    EXPECT_NEAR(bars[i].x, G::kQuietZone + i * G::kBarPitch, 0.001) << i;
    EXPECT_NEAR(bars[i].width, G::kBarWidth, 0.001) << i;
  }
  // '1' is TDAF: tracker, descender, ascender, full bar.
  EXPECT_NEAR(bars[0].height, G::kTrackerHeight, 0.001);
  // An ascender and a descender have the same height; only their y tells them apart.
  EXPECT_NEAR(bars[1].height, G::kTrackerHeight + G::kExtension, 0.001);
  EXPECT_NEAR(bars[2].height, G::kTrackerHeight + G::kExtension, 0.001);
  EXPECT_NEAR(bars[3].height, G::kFullHeight, 0.001);
  // The full bar starts right below the top quiet zone, while the tracker starts one extension
  // lower.
  EXPECT_NEAR(bars[3].y, G::kQuietZone, 0.001);
  EXPECT_NEAR(bars[0].y, G::kQuietZone + G::kExtension, 0.001);

  // The page is the bars plus the quiet zone on every side, in mm.
  const double width = 31 * G::kBarPitch + G::kBarWidth + 2 * G::kQuietZone;
  const double height = G::kFullHeight + 2 * G::kQuietZone;
  const std::size_t root = svg.find("<svg ");
  const std::string w = kix_test::Attribute(svg, root, "width");
  const std::string h = kix_test::Attribute(svg, root, "height");
  // The unit is checked first; std::stod then reads the leading number and stops at "mm".
  ASSERT_EQ(w.substr(w.size() - 2), "mm");
  ASSERT_EQ(h.substr(h.size() - 2), "mm");
  EXPECT_NEAR(std::stod(w), width, 0.001);
  EXPECT_NEAR(std::stod(h), height, 0.001);
  // The viewBox repeats the same numbers without the unit, so one user unit is one millimetre.
  EXPECT_EQ(kix_test::Attribute(svg, root, "viewBox"),
            "0 0 " + w.substr(0, w.size() - 2) + " " + h.substr(0, h.size() - 2));
  EXPECT_NE(svg.find("<title>KIX 1234AB12</title>"), std::string::npos);
}

}  // namespace
