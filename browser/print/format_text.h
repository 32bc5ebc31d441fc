// How the envelope and label dialogs name a format in their lists.

#ifndef VELORIN_BROWSER_PRINT_FORMAT_TEXT_H_
#define VELORIN_BROWSER_PRINT_FORMAT_TEXT_H_

#include <QString>

#include "settings/print_formats.h"

namespace browser {

// "dl-window (220 x 110 mm)"
QString EnvelopeFormatText(const EnvelopeFormat& envelope);
// "a4-3x7 (3 x 7, 70 x 42.3 mm)": columns x rows, then the label's size.
QString SheetFormatText(const SheetFormat& sheet);

}  // namespace browser

#endif  // VELORIN_BROWSER_PRINT_FORMAT_TEXT_H_
