/*
 * Shows one page to scale. SetPage stores the page size in millimetres and a drawer. PageRect fits
 * the page into the widget inside a margin. Rendered draws into an image whose resolution maps
 * millimetres onto pixels. paintEvent puts that image on a shadow and outlines it.
 */
#include "browser/print/page_preview.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace browser {

namespace {

constexpr int kMargin = 8;
constexpr int kShadow = 3;

}  // namespace

PagePreview::PagePreview(QWidget* parent) : QWidget(parent) {
  setMinimumSize(160, 120);
  // The grey desk comes from the Window role, which autofill paints behind the page.
  setAutoFillBackground(true);
  QPalette desk = palette();
  desk.setColor(QPalette::Window, QColor(128, 128, 128));
  setPalette(desk);
}

void PagePreview::SetPage(QSizeF millimetres, PageDrawer draw) {
  millimetres_ = millimetres;
  draw_ = std::move(draw);
  update();
}

QRect PagePreview::PageRect() const {
  if (millimetres_.isEmpty()) return {};
  // Pixels per millimetre, taking the smaller of the two axes. Example: a 396x536 widget and a
  // 210x297 page give min(1.81, 1.75) = 1.75, which is a 367x519 page.
  const double room = std::min((width() - 2 * kMargin) / millimetres_.width(),
                               (height() - 2 * kMargin) / millimetres_.height());
  // Zero or negative when the widget is no larger than its margins.
  if (room <= 0) return {};
  const QSize size(static_cast<int>(std::floor(millimetres_.width() * room)),
                   static_cast<int>(std::floor(millimetres_.height() * room)));
  return {QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

QImage PagePreview::Rendered() const {
  const QRect page = PageRect();
  if (page.isEmpty()) return {};
  // Drawn at the screen's pixel density, so that the text stays sharp.
  const double ratio = devicePixelRatioF();
  QImage image(page.size() * ratio, QImage::Format_RGB32);
  const double pixelsPerMillimetre = image.width() / millimetres_.width();
  // Dots per metre is pixels per millimetre times 1000, so drawing code that reads the device's
  // resolution gets millimetres to scale.
  image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMillimetre * 1000)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMillimetre * 1000)));
  image.fill(Qt::white);
  if (draw_) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    draw_(painter);
  }
  // The ratio is set after drawing, so the image is painted at page.size() logical pixels.
  image.setDevicePixelRatio(ratio);
  return image;
}

void PagePreview::paintEvent(QPaintEvent*) {
  const QRect page = PageRect();
  if (page.isEmpty()) return;
  QPainter painter(this);
  painter.fillRect(page.translated(kShadow, kShadow), QColor(64, 64, 64));
  painter.drawImage(page.topLeft(), Rendered());
  painter.setPen(QColor(96, 96, 96));
  painter.drawRect(page.adjusted(0, 0, -1, -1));
}

}  // namespace browser
