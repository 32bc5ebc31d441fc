/*
 * Turns the KIX Barcode font back into bars the way a scanner would. A text is drawn black on
 * white at a chosen resolution inside a Qt GUI application started once per process, columns
 * holding dark pixels are joined into bars, each bar is classed by how far it reaches above and
 * below the middle of all bars, and every four kinds become a character. The steps only make sense
 * in that order, and none of them keeps state between calls except the font loaded once.
 */
#include "tests/fonts/kix_font_reader.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kix_test {

namespace {

constexpr int kDark = 128;  // grey level below which a pixel is ink

// qGray gives a grey level from 0 to 255, so with kDark at 128 only the darker half of the scale
// counts as ink.
bool IsDark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < kDark; }

}  // namespace

QString LoadKixFont() {
  // Qt's font database needs a GUI application; one is made only when the process has none, and
  // argc and argv are static because Qt keeps referring to them while it runs.
  if (QGuiApplication::instance() == nullptr) {
    static int argc = 1;
    static char name[] = "kix_font_test";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);  // lives until the process ends
  }
  // Static, so the font file is added on the first call only; later calls reuse the same id, and a
  // failed load makes every call return an empty family.
  static const int id = QFontDatabase::addApplicationFont(VELORIN_KIX_FONT);
  return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
}

QImage RenderText(const QString& family, const QString& text, double pointSize, int dpi) {
  // A one-pixel image at the target resolution serves only as paint device, so the metrics are
  // measured at dpi and not at screen resolution.
  QImage image(1, 1, QImage::Format_RGB32);
  // Qt takes resolution in dots per metre: 600 dpi gives 600 / 0.0254, rounded to 23622.
  const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
  image.setDotsPerMeterX(dotsPerMeter);
  image.setDotsPerMeterY(dotsPerMeter);
  QFont font(family);
  font.setPointSizeF(pointSize);
  font.setHintingPreference(QFont::PreferNoHinting);
  const QFontMetricsF metrics(font, &image);
  // A tenth of an inch on every side (60 pixels at 600 dpi), so no ink touches the border and the
  // first bar is preceded by blank columns.
  const int margin = dpi / 10;
  QImage canvas(static_cast<int>(metrics.horizontalAdvance(text)) + 2 * margin,
                static_cast<int>(metrics.height()) + 2 * margin, QImage::Format_RGB32);
  canvas.setDotsPerMeterX(dotsPerMeter);
  canvas.setDotsPerMeterY(dotsPerMeter);
  canvas.fill(Qt::white);
  QPainter painter(&canvas);
  painter.setFont(font);
  painter.setPen(Qt::black);
  // The baseline lies an ascent below the top margin, so the full height of the text falls inside
  // the canvas.
  painter.drawText(QPointF(margin, margin + metrics.ascent()), text);
  painter.end();
  return canvas;
}

// Columns are scanned left to right; a column with any dark pixel widens the current bar or starts
// a new one after a blank column. Dark columns 60 to 64 with ink in rows 100 to 160 give {60, 65,
// 100, 161}.
std::vector<PixelBar> FindBars(const QImage& image) {
  std::vector<PixelBar> bars;
  bool inBar = false;
  for (int x = 0; x < image.width(); ++x) {
    // top at the image height and bottom at -1 mean no ink found yet in this column.
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
      if (!IsDark(image, x, y)) continue;
      top = std::min(top, y);
      bottom = y + 1;
    }
    if (bottom < 0) {
      inBar = false;
      continue;
    }
    if (!inBar) bars.push_back({x, x, top, bottom});
    inBar = true;
    PixelBar& bar = bars.back();
    bar.right = x + 1;
    bar.top = std::min(bar.top, top);
    bar.bottom = std::max(bar.bottom, bottom);
  }
  return bars;
}

// With the outer top 0 and bottom 100 the middle is 50: a bar is up when its top is above 25, down
// when its bottom is below 75, so a tracker spanning 37 to 63 is neither. No bars give no kinds.
std::vector<output::KixBar> BarKinds(const std::vector<PixelBar>& bars) {
  int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
  for (const PixelBar& b : bars) {
    top = std::min(top, b.top);
    bottom = std::max(bottom, b.bottom);
  }
  // A bar reaches up when its top lies nearer the tallest top than the
  // middle, down likewise; the tracker alone stays near the middle.
  const double middle = (top + bottom) / 2.0;
  std::vector<output::KixBar> kinds;
  for (const PixelBar& b : bars) {
    const bool up = b.top < (top + middle) / 2;
    const bool down = b.bottom > (middle + bottom) / 2;
    kinds.push_back(up && down ? output::KixBar::Full
                    : up       ? output::KixBar::Ascender
                    : down     ? output::KixBar::Descender
                               : output::KixBar::Tracker);
  }
  return kinds;
}

std::string DecodeBars(const std::vector<output::KixBar>& bars) {
  std::string text;
  // Ten bars give two characters and then one '?' for the two bars left over, after which decoding
  // stops.
  for (std::size_t i = 0; i < bars.size(); i += 4) {
    if (i + 4 > bars.size()) {
      text += '?';
      break;
    }
    const auto c = output::KixCharacterOf({bars[i], bars[i + 1], bars[i + 2], bars[i + 3]});
    text += c.value_or('?');
  }
  return text;
}

}  // namespace kix_test
