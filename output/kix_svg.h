// The KIX barcode as an SVG drawing, for labels and envelopes made outside
// the word processor. Sizes are real millimetres (KixGeometry), with the
// blank quiet zone around the bars; one black rectangle per bar.

#ifndef VELORIN_OUTPUT_KIX_SVG_H_
#define VELORIN_OUTPUT_KIX_SVG_H_

#include <string>
#include <string_view>
#include <vector>

#include "output/kix_bars.h"

namespace output {

// A standalone SVG document of `bars` on a white ground. `code` (the KIX
// text, which holds only letters and digits) becomes its title.
std::string KixBarcodeSvg(std::string_view code, const std::vector<KixBar>& bars);

}  // namespace output

#endif  // VELORIN_OUTPUT_KIX_SVG_H_
