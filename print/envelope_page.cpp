/*
 * Prints one envelope. DrawEnvelope places the optional sender line with DrawSingleLine, then the
 * address block with a fresh BlockPainter, inside the padded address area from EnvelopeBlockArea.
 * SetEnvelopePage must set the page before a painter opens the device, because positions assume a
 * marginless page starting at the envelope's corner. PrintEnvelope runs these steps in that order
 * and ends the painter.
 */
#include "print/envelope_page.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace print {

MillimetreRect EnvelopeBlockArea(const EnvelopeFormat& e) {
  const double pad = e.window ? kWindowPadding : kAreaPadding;
  // Sizes are clamped at zero, so an area narrower than twice its padding yields an empty
  // rectangle instead of a negative one.
  return {e.addressLeft + pad, e.addressTop + pad, std::max(0.0, e.addressWidth - 2 * pad),
          std::max(0.0, e.addressHeight - 2 * pad)};
}

EnvelopeResult DrawEnvelope(QPainter& painter, const EnvelopeFormat& envelope,
                            const PrintBlock& block, const std::string& senderLine,
                            const PrintStyle& style) {
  const QPaintDevice& device = *painter.device();
  const DeviceUnits mm(device);
  EnvelopeResult result;
  if (!senderLine.empty()) {
    // Up to the address area, or to the middle when the area lies lower on
    // the left (a window).
    const double right =
        envelope.addressLeft > envelope.width / 2 ? envelope.addressLeft : envelope.width / 2;
    result.senderDrawn =
        DrawSingleLine(painter, device, senderLine, style.fontFamily, style.senderPointSize,
                       style.minimumSenderPointSize, QPointF(mm(kSenderInset), mm(kSenderInset)),
                       mm(right - 2 * kSenderInset));
  }
  const MillimetreRect a = EnvelopeBlockArea(envelope);
  BlockPainter blocks(device, style);
  result.address = blocks.Draw(painter, block, mm.Rect(a.left, a.top, a.width, a.height),
                               VerticalPlacement::Top);
  // This is true only when a code was supplied but the font was missing, so no bars were drawn.
  result.kixLeftOut = !block.kix.empty() && !blocks.kixAvailable();
  return result;
}

void SetEnvelopePage(QPagedPaintDevice& device, const EnvelopeFormat& envelope) {
  // Printers know envelopes by their portrait size, printed turned.
  const double shortSide = std::min(envelope.width, envelope.height);
  const double longSide = std::max(envelope.width, envelope.height);
  const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter, QString(),
                       QPageSize::ExactMatch);
  const QPageLayout::Orientation orientation =
      envelope.width >= envelope.height ? QPageLayout::Landscape : QPageLayout::Portrait;
  device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0)));
}

EnvelopeResult PrintEnvelope(QPagedPaintDevice& device, const EnvelopeFormat& envelope,
                             const PrintBlock& block, const std::string& senderLine,
                             const PrintStyle& style) {
  SetEnvelopePage(device, envelope);
  QPainter painter(&device);
  EnvelopeResult result = DrawEnvelope(painter, envelope, block, senderLine, style);
  // The painter is ended here, so the page is finished before the result goes back.
  painter.end();
  return result;
}

}  // namespace print
