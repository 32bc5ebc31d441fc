/*
 * Paints the start-up splash and shows it through the SplashScreen interface. The widget draws a
 * vertical gradient split into a pale upper part and a dark lower band, a tilted envelope in the
 * upper part, and the title and status text in the dark band. QtSplash puts the widget on screen
 * as soon as it is made, and repaints it on every status change instead of waiting for the event
 * loop. It holds the widget through a QPointer, so an owner that has deleted the widget leaves
 * every call doing nothing.
 */
#include "addin/qt/splash_window.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScreen>

namespace addin {

namespace {

const QColor kDeepBlue(18, 52, 96);
const QColor kPaleBlue(214, 228, 243);
const QColor kPaper(252, 250, 243);
const QColor kStamp(196, 64, 48);

// An envelope with an address block and a barcode line, the product's
// subject, drawn in the upper part of the window.
void PaintEnvelope(QPainter& painter, const QRectF& area) {
  // save and restore wrap the translate and rotate, so the caller's origin, pen and brush come
  // back unchanged after the envelope.
  painter.save();
  painter.translate(area.center());
  painter.rotate(-6);
  // The rectangle is centred on the new origin, so the rotation by -6 degrees turns it about its
  // own centre; the 236 x 136 area gives (-118, -68, 236, 136).
  const QRectF envelope(-area.width() / 2, -area.height() / 2, area.width(), area.height());

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 40));
  // The shadow is the same shape shifted by 5 and 6 in translucent black; it is drawn first, so
  // the paper covers all of it except the lower and right edges.
  painter.drawRoundedRect(envelope.translated(5, 6), 6, 6);
  painter.setBrush(kPaper);
  painter.setPen(QPen(QColor(170, 160, 140), 1.2));
  painter.drawRoundedRect(envelope, 6, 6);

  // The flap's fold lines.
  QPainterPath flap;
  flap.moveTo(envelope.topLeft());
  // The flap's point sits at 42% of the height: 57.12 below the top for a 136-high envelope.
  flap.lineTo(envelope.center().x(), envelope.top() + envelope.height() * 0.42);
  flap.lineTo(envelope.topRight());
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor(205, 195, 175), 1.2));
  painter.drawPath(flap);

  // The stamp.
  const QRectF stamp(envelope.right() - 46, envelope.top() + 12, 32, 38);
  painter.setPen(QPen(Qt::white, 2, Qt::DotLine));
  painter.setBrush(kStamp);
  painter.drawRect(stamp);
  painter.setPen(QPen(QColor(255, 230, 220), 1.5));
  painter.drawEllipse(stamp.center(), 8, 8);

  // Address lines and the 4-state barcode under them.
  const qreal left = envelope.left() + envelope.width() * 0.38;
  qreal y = envelope.top() + envelope.height() * 0.52;
  painter.setPen(QPen(kDeepBlue, 3, Qt::SolidLine, Qt::RoundCap));
  // Each length is a fraction of the envelope's width, and the lines are 11 apart, so y has moved
  // down 44 after the four lines.
  const qreal lengths[] = {0.46, 0.38, 0.42, 0.30};
  for (qreal length : lengths) {
    painter.drawLine(QPointF(left, y), QPointF(left + envelope.width() * length, y));
    y += 11;
  }
  painter.setPen(Qt::NoPen);
  painter.setBrush(kDeepBlue);
  const int states[] = {0, 2, 1, 3, 3, 0, 1, 2, 0, 3, 2, 1, 1, 3, 0, 2, 3, 1, 0, 2};
  qreal x = left;
  // The bar centre is 7 below the last advanced y, so the tallest upward part (6) starts 1 below
  // it.
  const qreal middle = y + 7;
  for (int state : states) {
    // Bit 0 raises a bar 6 above the middle instead of 2, and bit 1 extends it 6 below instead of
    // 2: state 3 gives a 12-high bar and state 0 a 4-high one. Twenty bars at a step of 4.6, each
    // 2.2 wide, span 89.6.
    const qreal up = (state & 1) ? 6 : 2;
    const qreal down = (state & 2) ? 6 : 2;
    painter.drawRect(QRectF(x, middle - up, 2.2, up + down));
    x += 4.6;
  }
  painter.restore();
}

}  // namespace

SplashWindow::SplashWindow(QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setFixedSize(kWidth, kHeight);
  setAttribute(Qt::WA_ShowWithoutActivating, false);
  // The owner's screen comes first and the primary screen is the fallback; with no screen at all,
  // the window keeps the position Qt gives it.
  const QScreen* screen = owner != nullptr && owner->screen() != nullptr
                              ? owner->screen()
                              : QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect available = screen->geometry();
    // On a 1920 x 1080 screen at the origin, the centre (959, 539) minus (200, 158) places the
    // window at (759, 381).
    move(available.center() - QPoint(kWidth / 2, kHeight / 2));
  }
}

void SplashWindow::SetStatus(const QString& status) {
  status_ = status;
  update();
}

void SplashWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The pale-to-mid gradient covers the top 62% (about 196 of 316 pixels) and then switches
  // sharply to deep blue, so the title at 206 falls on the dark band.
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, kPaleBlue);
  sky.setColorAt(0.62, QColor(168, 196, 226));
  sky.setColorAt(0.621, kDeepBlue);
  sky.setColorAt(1, QColor(10, 30, 60));
  painter.fillRect(rect(), sky);

  // (400 - 236) / 2 = 82, so the envelope area is centred horizontally.
  PaintEnvelope(painter, QRectF(82, 36, 236, 136));

  QFont titleFont = font();
  titleFont.setPixelSize(26);
  titleFont.setBold(true);
  painter.setFont(titleFont);
  painter.setPen(Qt::white);
  const QRect titleLine(24, 206, kWidth - 48, 36);
  painter.drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(kSplashTitle));

  QFont statusFont = font();
  statusFont.setPixelSize(13);
  painter.setFont(statusFont);
  painter.setPen(QColor(200, 216, 236));
  const QRect statusLine(24, 262, kWidth - 48, 24);
  painter.drawText(statusLine, Qt::AlignLeft | Qt::AlignVCenter, status_);

  painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
  painter.setBrush(Qt::NoBrush);
  // The -1 adjustments keep the one-pixel frame's right and bottom edges inside the widget.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

namespace {

class QtSplash : public SplashScreen {
 public:
  // On the heap and watched: the owner window may take it along when it goes.
  explicit QtSplash(QWidget* owner) : window_(new SplashWindow(owner)) {
    // Show, repaint and processEvents put the splash on screen before the constructor returns.
    window_->show();
    window_->repaint();
    QApplication::processEvents();
  }
  // If the owner has already deleted the widget, data() is null and the delete does nothing.
  ~QtSplash() override { delete window_.data(); }

  void SetStatus(const std::string& status) override {
    if (!window_) return;
    window_->SetStatus(QString::fromStdString(status));
    window_->repaint();
  }

  void Close() override {
    // Close only hides; the widget lives until this object is destroyed.
    if (window_) window_->hide();
  }

 private:
  QPointer<SplashWindow> window_;
};

}  // namespace

std::unique_ptr<SplashScreen> ShowSplash(QWidget* owner) {
  return std::make_unique<QtSplash>(owner);
}

}  // namespace addin
