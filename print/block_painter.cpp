/*
 * Lays out and draws address blocks in device units, shrinking the text until the block fits its
 * area. Fit tries sizes from the style's point size downwards, half a point at a time. Each try
 * asks MeasureAt, which reads fonts and metrics from a per-size cache filled by SizeAt. Draw
 * repeats the winning measurement and paints the lines top down, then the KIX line below a spacer.
 * All of this state belongs to one BlockPainter for one device. DrawSingleLine works the same way
 * without a cache.
 */
#include "print/block_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

#include "output/kix_bars.h"
#include "print/kix_font.h"

namespace print {

namespace {

QFont TextFont(const std::string& family, double pointSize) {
  QFont font(QString::fromStdString(family));
  font.setPointSizeF(pointSize);
  // Outlines as designed: hinting would fit them to a grid that a PDF or a
  // printer does not have.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Sizes are kept as whole half points. The small epsilon keeps a value stored just below a half
// step on that step, and 21 / 2.0 = 10.5 maps back to 21, so Draw recovers the exact size that Fit
// chose.
int HalfPoints(double points) { return static_cast<int>(std::floor(points * 2 + 1e-9)); }

}  // namespace

// At 1200 dpi this gives about 47.24 units per millimetre.
DeviceUnits::DeviceUnits(const QPaintDevice& device)
    : perMillimetre_(device.logicalDpiY() / 25.4) {}

BlockPainter::BlockPainter(const QPaintDevice& device, const PrintStyle& style)
    : device_(device),
      style_(style),
      units_(device),
      kixAvailable_(KixFontAvailable()),
      kixFont_(TextFont(kKixFamily, kKixPointSize)) {
  // Metrics exist only when the font does. MeasureAt dereferences them only through HasKixLine,
  // which requires kixAvailable_.
  if (kixAvailable_) kixMetrics_.emplace(kixFont_, &device_);
}

// Returned references stay valid because map nodes never move when later sizes are added.
const BlockPainter::Size& BlockPainter::SizeAt(int halfPoints) {
  auto found = sizes_.find(halfPoints);
  if (found == sizes_.end()) {
    QFont font = TextFont(style_.fontFamily, halfPoints / 2.0);
    QFontMetricsF metrics(font, &device_);
    found = sizes_.emplace(halfPoints, Size{std::move(font), std::move(metrics)}).first;
  }
  return found->second;
}

BlockPainter::Measure BlockPainter::MeasureAt(const PrintBlock& block, int halfPoints) {
  const Size& size = SizeAt(halfPoints);
  Measure m;
  for (const std::string& line : block.lines) {
    if (!line.empty()) {
      m.width = std::max(m.width, size.metrics.horizontalAdvance(QString::fromStdString(line)));
    }
  }
  // Height covers n-1 line spacings plus one ascent and descent. With 3 lines, spacing 14, ascent
  // 10 and descent 3, that is 2*14+13 = 41. Empty lines add height but no width.
  if (!block.lines.empty()) {
    m.height = (block.lines.size() - 1) * size.metrics.lineSpacing() + size.metrics.ascent() +
               size.metrics.descent();
  }
  if (HasKixLine(block)) {
    // The blank line shrinks with the text; the quiet zone does not.
    const double ratio = (halfPoints / 2.0) / style_.pointSize;
    // A negative KIX distance counts as zero, and then the spacer is just the quiet zone.
    const double blankLine =
        std::max(0, style_.kixDistance) * ratio * size.metrics.lineSpacing() / (halfPoints / 2.0);
    m.spacer = std::max(blankLine, units_(output::KixGeometry::kQuietZone));
    // The ink rectangle is relative to the baseline, so its top is usually negative.
    m.kixInk = kixMetrics_->tightBoundingRect(QString::fromStdString(block.kix));
    m.width = std::max(m.width, m.kixInk.width());
    m.height += m.spacer + m.kixInk.height();
  }
  return m;
}

BlockFit BlockPainter::Fit(const PrintBlock& block, const QRectF& area) {
  const int largest = HalfPoints(style_.pointSize);
  // A minimum above the point size is clamped, so only the full size is tried. With 10 pt and a
  // minimum of 8 pt, the loop tries half points 20 down to 16, five sizes.
  const int smallest = std::min(largest, HalfPoints(style_.minimumPointSize));
  for (int halfPoints = largest; halfPoints >= smallest; --halfPoints) {
    const Measure m = MeasureAt(block, halfPoints);
    if (m.width <= area.width() && m.height <= area.height()) {
      return {halfPoints == largest ? FitOutcome::Fitted : FitOutcome::Shrunk,
              halfPoints / 2.0};
    }
  }
  // Size 0 marks the failure. Draw returns before using it.
  return {FitOutcome::DidNotFit, 0};
}

BlockFit BlockPainter::Draw(QPainter& painter, const PrintBlock& block, const QRectF& area,
                            VerticalPlacement placement) {
  const BlockFit fit = Fit(block, area);
  if (fit.outcome == FitOutcome::DidNotFit) return fit;
  const int halfPoints = HalfPoints(fit.pointSize);
  const Measure m = MeasureAt(block, halfPoints);
  const Size& size = SizeAt(halfPoints);

  double top = area.top();
  // Centring runs only after a successful fit, so the block's height is at most the area's and the
  // offset is never negative.
  if (placement == VerticalPlacement::Centre) top += (area.height() - m.height) / 2;
  painter.setPen(Qt::black);
  painter.setFont(size.font);
  double baseline = top + size.metrics.ascent();
  for (const std::string& line : block.lines) {
    if (!line.empty()) {
      painter.drawText(QPointF(area.left(), baseline), QString::fromStdString(line));
    }
    // The baseline moves on even for empty lines, so blank lines keep their space in the block.
    baseline += size.metrics.lineSpacing();
  }
  if (HasKixLine(block)) {
    // After the loop the baseline is one spacing past the last line. Stepping back and adding the
    // descent gives the bottom of the text, matching MeasureAt's height.
    const double textBottom =
        block.lines.empty() ? top
                            : baseline - size.metrics.lineSpacing() + size.metrics.descent();
    const double barsTop = textBottom + m.spacer;
    painter.setFont(kixFont_);
    // Shifting by the ink's offset puts the bars' top left exactly at area.left() and barsTop, so
    // no font bearing adds space.
    painter.drawText(QPointF(area.left() - m.kixInk.left(), barsTop - m.kixInk.top()),
                     QString::fromStdString(block.kix));
  }
  return fit;
}

bool DrawSingleLine(QPainter& painter, const QPaintDevice& device, const std::string& text,
                    const std::string& family, double pointSize, double minimum,
                    QPointF topLeft, double width) {
  const QString line = QString::fromStdString(text);
  // Only the width is checked, and fonts are built anew for each size tried.
  for (int halfPoints = HalfPoints(pointSize); halfPoints >= HalfPoints(minimum);
       --halfPoints) {
    const QFont font = TextFont(family, halfPoints / 2.0);
    const QFontMetricsF metrics(font, &device);
    if (metrics.horizontalAdvance(line) > width) continue;
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + metrics.ascent()), line);
    return true;
  }
  return false;
}

}  // namespace print
