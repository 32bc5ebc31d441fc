// Renders text in the built KIX Barcode font (Qt, offscreen) and reads the
// bars back from the pixels, as a scanner would: dark columns make a bar,
// how far a bar reaches above and below the middle makes its kind.

#ifndef VELORIN_TESTS_FONTS_KIX_FONT_READER_H_
#define VELORIN_TESTS_FONTS_KIX_FONT_READER_H_

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "output/kix_bars.h"

namespace kix_test {

// Loads the font built into the build tree (once per process) and returns
// its family name; empty when Qt cannot load it.
QString LoadKixFont();

// `text` in `family` at `pointSize` on a white image of `dpi` dots per inch.
QImage RenderText(const QString& family, const QString& text, double pointSize, int dpi);

// One bar found in an image, in pixels: columns [left, right), rows
// [top, bottom).
struct PixelBar {
  int left, right, top, bottom;
};
std::vector<PixelBar> FindBars(const QImage& image);

std::vector<output::KixBar> BarKinds(const std::vector<PixelBar>& bars);

// The characters of the bars, four at a time; '?' for four bars that are no
// character, and for bars left over.
std::string DecodeBars(const std::vector<output::KixBar>& bars);

}  // namespace kix_test

#endif  // VELORIN_TESTS_FONTS_KIX_FONT_READER_H_
