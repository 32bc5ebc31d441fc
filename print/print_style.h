// How address blocks are set on envelopes and labels.

#ifndef VELORIN_PRINT_PRINT_STYLE_H_
#define VELORIN_PRINT_PRINT_STYLE_H_

#include <string>

#include "settings/shared_settings.h"

namespace print {

struct PrintStyle {
  std::string fontFamily = "DejaVu Sans";
  double pointSize = 10;
  // A block too large for its area is set smaller, in steps of half a
  // point, down to this size and no further: below it an address is no
  // longer read reliably, by people or machines.
  double minimumPointSize = 6;
  // The blank line between the address and the KIX line, as a font size in
  // points (the KixDistance setting); never less than the KIX quiet zone.
  int kixDistance = 12;
  // The sender line at the envelope's top left corner.
  double senderPointSize = 7;
  double minimumSenderPointSize = 5;
};

// The style with the installation's KIX distance.
inline PrintStyle StyleFor(const SharedSettings& settings) {
  PrintStyle style;
  style.kixDistance = settings.KixDistance;
  return style;
}

}  // namespace print

#endif  // VELORIN_PRINT_PRINT_STYLE_H_
