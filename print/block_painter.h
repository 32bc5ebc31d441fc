// Sets address blocks into areas of a page: the lines in the text font, the
// KIX line under them in the barcode font at its fixed size, separated by
// the blank line of the KIX distance (never less than the barcode's quiet
// zone). A block that does not fit its area is set smaller, half a point at
// a time, down to the style's minimum; one that does not fit even then is
// not drawn at all, so that no address is ever printed cut off.

#ifndef VELORIN_PRINT_BLOCK_PAINTER_H_
#define VELORIN_PRINT_BLOCK_PAINTER_H_

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>

#include <map>
#include <optional>

#include "print/print_block.h"
#include "print/print_job.h"
#include "print/print_style.h"

class QPaintDevice;
class QPainter;

namespace print {

// Millimetres on one paint device (its logical resolution; fonts use the
// same, so text and geometry agree on any device).
class DeviceUnits {
 public:
  explicit DeviceUnits(const QPaintDevice& device);
  double operator()(double millimetres) const { return millimetres * perMillimetre_; }
  QRectF Rect(double left, double top, double width, double height) const {
    return {(*this)(left), (*this)(top), (*this)(width), (*this)(height)};
  }
  double ToMillimetres(double units) const { return units / perMillimetre_; }

 private:
  double perMillimetre_;
};

enum class VerticalPlacement { Top, Centre };

class BlockPainter {
 public:
  // `device` must outlive the painter; the KIX font must be loaded before
  // (kix_font.h) for KIX lines to be drawn.
  BlockPainter(const QPaintDevice& device, const PrintStyle& style);

  // The largest size at which `block` fits into `area` (device units).
  BlockFit Fit(const PrintBlock& block, const QRectF& area);

  // Fits and draws the block at the area's top left (or centred on its
  // height). Nothing is drawn when it does not fit.
  BlockFit Draw(QPainter& painter, const PrintBlock& block, const QRectF& area,
                VerticalPlacement placement);

  // Whether the KIX font is there; without it a block's KIX line is left
  // out (Qt would set the code in letters of some other font).
  bool kixAvailable() const { return kixAvailable_; }

 private:
  struct Size {
    QFont font;
    QFontMetricsF metrics;
  };
  struct Measure {
    double width = 0;
    double height = 0;
    double spacer = 0;  // above the KIX line
    QRectF kixInk;      // the bars relative to their baseline
  };
  const Size& SizeAt(int halfPoints);
  Measure MeasureAt(const PrintBlock& block, int halfPoints);
  bool HasKixLine(const PrintBlock& block) const { return kixAvailable_ && !block.kix.empty(); }

  const QPaintDevice& device_;
  PrintStyle style_;
  DeviceUnits units_;
  bool kixAvailable_;
  QFont kixFont_;
  std::optional<QFontMetricsF> kixMetrics_;
  std::map<int, Size> sizes_;  // by size in half points
};

// One line (the sender's) at the given size or smaller, down to `minimum`,
// within `width` device units, its top at `topLeft`. False, and
// nothing drawn, when it does not fit.
bool DrawSingleLine(QPainter& painter, const QPaintDevice& device, const std::string& text,
                    const std::string& family, double pointSize, double minimum,
                    QPointF topLeft, double width);

}  // namespace print

#endif  // VELORIN_PRINT_BLOCK_PAINTER_H_
