/*
 * Draws every picture at call time on a transparent pixmap with antialiasing, so no image files
 * are read. Draw owns the painter for one paint callback, and IconOf wraps Draw at 16 by 16
 * pixels. Person draws the shared figure used by the contact and private-person icons. HousePixmap
 * draws on a 32-unit grid that is scaled to the size asked for.
 */
#include "browser/pictures/pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>

namespace browser {

namespace {

// The coordinates in every IconOf lambda are pixels of this 16 by 16 square.
constexpr int kIconSize = 16;

QPixmap Draw(int width, int height,
             const std::function<void(QPainter&)>& paint) {
  QPixmap pixmap(width, height);
  // A new QPixmap's pixels are not initialised, so the fill gives each picture a transparent
  // background.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  paint(painter);
  return pixmap;
}

QIcon IconOf(const std::function<void(QPainter&)>& paint) {
  return QIcon(Draw(kIconSize, kIconSize, paint));
}

// A head and shoulders in `colour`, inside the rectangle x, y, w, h.
void Person(QPainter& p, QColor colour, qreal x, qreal y, qreal w, qreal h) {
  p.setPen(QPen(colour.darker(150), 0.8));
  p.setBrush(colour);
  // The head is centred and 40% of the width wide, in the top 42% of the height. For
  // PrivatePersonIcon (w 11, h 13.5) it is 4.4 by about 5.7 pixels, starting at x 5.8.
  p.drawEllipse(QRectF(x + w * 0.3, y, w * 0.4, h * 0.42));
  QPainterPath body;
  body.moveTo(x, y + h);
  // Control points at half height give the shoulders their curve from the bottom corners.
  // closeSubpath draws the straight base.
  body.cubicTo(x, y + h * 0.5, x + w, y + h * 0.5, x + w, y + h);
  body.closeSubpath();
  p.drawPath(body);
}

}  // namespace

QIcon IndicatorIcon() {
  // The indicator is 10 by 10 rather than the 16-pixel icon size.
  return QIcon(Draw(10, 10, [](QPainter& p) {
    QPainterPath arrow;
    arrow.moveTo(2, 1);
    arrow.lineTo(8, 5);
    arrow.lineTo(2, 9);
    arrow.closeSubpath();
    p.fillPath(arrow, Qt::black);
  }));
}

QPixmap HousePixmap(int size) {
  return Draw(size, size, [size](QPainter& p) {
    // Scales the 32-unit drawing to the size asked for. For size 64, s is 2, so the walls at
    // 6,14,20,15 land at 12,28,40,30.
    const qreal s = size / 32.0;
    p.scale(s, s);
    // Walls with a door and a window.
    p.setPen(QPen(QColor(90, 70, 50), 1.2));
    p.setBrush(QColor(245, 228, 190));
    p.drawRect(QRectF(6, 14, 20, 15));
    p.setBrush(QColor(140, 90, 50));
    p.drawRect(QRectF(9, 19, 6, 10));
    p.setBrush(QColor(170, 210, 240));
    p.drawRect(QRectF(18, 18, 5, 5));
    // Roof with a chimney.
    p.setBrush(QColor(120, 120, 120));
    // The chimney is drawn before the roof, so the roof covers its lower part. At x 20 the roof
    // edge lies near y 7.4, above the chimney's bottom at y 12.
    p.drawRect(QRectF(20, 5, 3.5, 7));
    QPainterPath roof;
    roof.moveTo(3, 15);
    roof.lineTo(16, 4);
    roof.lineTo(29, 15);
    roof.closeSubpath();
    p.setBrush(QColor(200, 50, 40));
    p.setPen(QPen(QColor(130, 30, 25), 1.2));
    p.drawPath(roof);
  });
}

QIcon AddressBookIcon() {
  return IconOf([](QPainter& p) {
    p.setPen(QPen(QColor(40, 60, 120), 1));
    p.setBrush(QColor(70, 110, 190));
    p.drawRoundedRect(QRectF(3, 1.5, 11, 13), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6, 4, 6, 3));
    p.setPen(QPen(QColor(40, 60, 120), 1.5));
    // Three short strokes cross the cover's left edge at x 3, like binding rings.
    for (qreal y : {4.0, 8.0, 12.0}) p.drawLine(QPointF(2, y), QPointF(4, y));
  });
}

QIcon OrganizationIcon() {
  return IconOf([](QPainter& p) {
    p.setPen(QPen(QColor(70, 70, 80), 1));
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(QRectF(3, 2, 10, 13));
    p.setBrush(QColor(255, 235, 150));
    p.setPen(Qt::NoPen);
    // Three rows of two lit windows on the building front.
    for (qreal y : {4.0, 7.5, 11.0}) {
      p.drawRect(QRectF(5, y, 2, 2));
      p.drawRect(QRectF(9, y, 2, 2));
    }
  });
}

QIcon ContactIcon() {
  return IconOf([](QPainter& p) {
    p.setPen(QPen(QColor(70, 70, 80), 0.8));
    p.setBrush(QColor(150, 160, 175));
    p.drawRect(QRectF(1, 5, 6, 10));
    // The figure overlaps the building drawn just before it, so it stands in front of the
    // building.
    Person(p, QColor(60, 140, 70), 6, 2, 9, 13);
  });
}

QIcon PrivatePersonIcon() {
  return IconOf([](QPainter& p) {
    Person(p, QColor(210, 130, 40), 2.5, 1.5, 11, 13.5);
  });
}

QIcon InfoIcon() {
  return IconOf([](QPainter& p) {
    p.setPen(QPen(QColor(30, 70, 150), 1));
    p.setBrush(QColor(60, 110, 200));
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 3.5, 2, 2));
    // The dot and the bar together form the letter i.
    p.drawRect(QRectF(7, 6.8, 2, 5.7));
  });
}

QIcon FindIcon() {
  return IconOf([](QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.6));
    p.setBrush(QColor(220, 235, 250));
    p.drawEllipse(QRectF(2, 2, 8, 8));
    // The round cap gives the handle soft ends.
    p.setPen(QPen(QColor(60, 60, 60), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
  });
}

}  // namespace browser
