// One envelope: the address block in the format's address area (inside the
// window, clear of its edges by the barcode's quiet zone and more), and the
// sender line at the top left corner, outside the address area.

#ifndef VELORIN_PRINT_ENVELOPE_PAGE_H_
#define VELORIN_PRINT_ENVELOPE_PAGE_H_

#include <string>

#include "print/block_painter.h"
#include "print/print_block.h"
#include "print/print_job.h"
#include "print/print_style.h"
#include "settings/print_formats.h"

class QPagedPaintDevice;
class QPainter;

namespace print {

// Space kept free inside the address area, in millimetres: a window also
// shows some play of the letter behind it.
inline constexpr double kAreaPadding = 2;
inline constexpr double kWindowPadding = 4;
// Where the sender line starts, from the envelope's top and left edges.
inline constexpr double kSenderInset = 10;

// Where the block is set, in millimetres from the envelope's top left.
MillimetreRect EnvelopeBlockArea(const EnvelopeFormat& envelope);

// Draws the envelope onto `painter`, whose device units start at the
// envelope's top left corner (a page of the envelope's size in landscape).
EnvelopeResult DrawEnvelope(QPainter& painter, const EnvelopeFormat& envelope,
                            const PrintBlock& block, const std::string& senderLine,
                            const PrintStyle& style);

// Sets the device's page to the envelope in landscape, without margins. A
// QPrinter must print the full page (QPrinter::setFullPage) for the
// positions to hold.
void SetEnvelopePage(QPagedPaintDevice& device, const EnvelopeFormat& envelope);

// The whole print: the page set up and the envelope drawn on it.
EnvelopeResult PrintEnvelope(QPagedPaintDevice& device, const EnvelopeFormat& envelope,
                             const PrintBlock& block, const std::string& senderLine,
                             const PrintStyle& style);

}  // namespace print

#endif  // VELORIN_PRINT_ENVELOPE_PAGE_H_
