/*
 * Writes the bars as a standalone SVG string. The drawing's size follows from the bar count and
 * KixGeometry, a white rectangle covers it, and each bar becomes one black rectangle placed at its
 * pitch inside the quiet zone. Mm formats every number, so all coordinates are millimetres with
 * three decimals.
 */
#include "output/kix_svg.h"

#include <charconv>

#include "base/ascii.h"
#include "output/text_rules.h"

namespace output {

namespace {

using G = KixGeometry;

// Millimetres with three decimals, whatever the C locale says.
std::string Mm(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    std::chars_format::fixed, 3);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string KixBarcodeSvg(std::string_view code, const std::vector<KixBar>& bars) {
  // Four bars give 3 × 1.155 + 0.5 = 3.964 mm of bars, so the drawing is 7.964 mm wide with the
  // quiet zones and 9.100 mm high; with no bars only the 4 mm of quiet zone remains.
  const double barsWidth =
      bars.empty() ? 0 : (bars.size() - 1) * G::kBarPitch + G::kBarWidth;
  const double width = barsWidth + 2 * G::kQuietZone;
  const double height = G::kFullHeight + 2 * G::kQuietZone;
  // Tops of the three bands, from the top of the drawing.
  const double ascenderTop = G::kQuietZone;
  const double trackerTop = ascenderTop + G::kExtension;
  const double trackerBottom = trackerTop + G::kTrackerHeight;

  std::string svg;
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Mm(width) +
         "mm\" height=\"" + Mm(height) + "mm\" viewBox=\"0 0 " + Mm(width) + " " +
         Mm(height) + "\">\n";
  svg += "<title>KIX " + ascii::ToUpper(code) + "</title>\n";
  svg += "<rect x=\"0\" y=\"0\" width=\"" + Mm(width) + "\" height=\"" + Mm(height) +
         "\" fill=\"#ffffff\"/>\n";
  svg += "<g fill=\"#000000\">\n";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const bool up = bars[i] == KixBar::Full || bars[i] == KixBar::Ascender;
    const bool down = bars[i] == KixBar::Full || bars[i] == KixBar::Descender;
    const double top = up ? ascenderTop : trackerTop;
    // A tracker runs from 3.9 to 5.2 mm from the top; a full bar runs from 2.0 to 7.1 mm.
    const double bottom = down ? trackerBottom + G::kExtension : trackerBottom;
    svg += "<rect x=\"" + Mm(G::kQuietZone + i * G::kBarPitch) + "\" y=\"" + Mm(top) +
           "\" width=\"" + Mm(G::kBarWidth) + "\" height=\"" + Mm(bottom - top) + "\"/>\n";
  }
  svg += "</g>\n</svg>\n";
  return svg;
}

}  // namespace output
