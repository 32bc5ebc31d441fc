// Reads the bars back out of a KIX barcode SVG, as a label program would
// see them: every black rectangle, its place and size in millimetres.

#ifndef VELORIN_TESTS_OUTPUT_KIX_SVG_READER_H_
#define VELORIN_TESTS_OUTPUT_KIX_SVG_READER_H_

#include <cmath>
#include <string>
#include <vector>

#include "output/kix_bars.h"

namespace kix_test {

struct SvgBar {
  double x, y, width, height;
};

// The text of attribute `name` in the element that starts at `element`;
// empty when the element has none.
inline std::string Attribute(const std::string& svg, std::size_t element,
                             const std::string& name) {
  const std::size_t end = svg.find('>', element);
  const std::size_t at = svg.find(" " + name + "=\"", element);
  if (at == std::string::npos || at > end) return {};
  const std::size_t value = at + name.size() + 3;
  return svg.substr(value, svg.find('"', value) - value);
}

// The rectangles inside the black group, in document order.
inline std::vector<SvgBar> ReadSvgBars(const std::string& svg) {
  std::vector<SvgBar> bars;
  const std::size_t group = svg.find("<g fill=\"#000000\">");
  if (group == std::string::npos) return bars;
  const std::size_t groupEnd = svg.find("</g>", group);
  for (std::size_t rect = svg.find("<rect ", group); rect < groupEnd;
       rect = svg.find("<rect ", rect + 1)) {
    const auto number = [&](const char* name) {
      return std::stod("0" + Attribute(svg, rect, name));
    };
    bars.push_back({number("x"), number("y"), number("width"), number("height")});
  }
  return bars;
}

// The kind of each bar from where it starts and ends: an ascender reaches
// the top of the tallest bar, a descender its bottom.
inline std::vector<output::KixBar> SvgBarKinds(const std::vector<SvgBar>& bars) {
  double top = 1e9, bottom = -1e9;
  for (const SvgBar& b : bars) {
    top = std::min(top, b.y);
    bottom = std::max(bottom, b.y + b.height);
  }
  std::vector<output::KixBar> kinds;
  for (const SvgBar& b : bars) {
    const bool up = std::abs(b.y - top) < 0.01;
    const bool down = std::abs(b.y + b.height - bottom) < 0.01;
    kinds.push_back(up && down ? output::KixBar::Full
                    : up       ? output::KixBar::Ascender
                    : down     ? output::KixBar::Descender
                               : output::KixBar::Tracker);
  }
  return kinds;
}

// "TTFF TDAF ..." for readable failures.
inline std::string BarLetters(const std::vector<output::KixBar>& bars) {
  std::string text;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    if (i > 0 && i % 4 == 0) text += ' ';
    text += output::KixBarLetter(bars[i]);
  }
  return text;
}

}  // namespace kix_test

#endif  // VELORIN_TESTS_OUTPUT_KIX_SVG_READER_H_
