// libzint as an independent drawer of KIX codes: the bars it draws for a
// text, to compare with what Velorin's font, SVG and prints show.

#ifndef VELORIN_TESTS_FONTS_ZINT_KIX_H_
#define VELORIN_TESTS_FONTS_ZINT_KIX_H_

#include <string>
#include <vector>

#include "output/kix_bars.h"

namespace kix_test {

// The bars libzint draws for `text` (at most 18 characters at a time).
std::vector<output::KixBar> ZintBars(const std::string& text);

}  // namespace kix_test

#endif  // VELORIN_TESTS_FONTS_ZINT_KIX_H_
