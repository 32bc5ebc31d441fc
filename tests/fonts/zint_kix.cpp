/*
 * libzint encodes a text as a KIX symbol and its module grid is read back as bars, to compare with
 * Velorin's own bar table, font and SVG. The symbol is owned by a unique_ptr with libzint's delete
 * function, so it is freed on every return, and encoding problems become test failures rather than
 * exceptions.
 */
#include "tests/fonts/zint_kix.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <memory>

namespace kix_test {

namespace {

// Each row packs eight modules per byte, lowest bit first: column 10 is bit 2 of byte 1.
bool ModuleSet(const zint_symbol& symbol, int row, int column) {
  return (symbol.encoded_data[row][column >> 3] >> (column & 7)) & 1;
}

}  // namespace

// libzint draws three rows: ascender parts, trackers, descender parts; a
// column with its tracker set is a bar.
std::vector<output::KixBar> ZintBars(const std::string& text) {
  using output::KixBar;
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> symbol(ZBarcode_Create(),
                                                             ZBarcode_Delete);
  symbol->symbology = BARCODE_KIX;
  const int status = ZBarcode_Encode(
      symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
      static_cast<int>(text.size()));
  // EXPECT rather than ASSERT, so the function still returns the bars it found after a failure.
  EXPECT_EQ(status, 0) << symbol->errtxt;
  EXPECT_EQ(symbol->rows, 3);
  std::vector<KixBar> bars;
  for (int column = 0; column < symbol->width; ++column) {
    // Columns without a tracker module are the gaps between bars.
    if (!ModuleSet(*symbol, 1, column)) continue;
    const bool up = ModuleSet(*symbol, 0, column);
    const bool down = ModuleSet(*symbol, 2, column);
    bars.push_back(up && down ? KixBar::Full
                   : up       ? KixBar::Ascender
                   : down     ? KixBar::Descender
                              : KixBar::Tracker);
  }
  return bars;
}

}  // namespace kix_test
