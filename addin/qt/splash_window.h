// The splash window of the start-up: borderless, 400 x 316 pixels, centred
// on the screen, our own picture with the title line and a status line.

#ifndef VELORIN_ADDIN_QT_SPLASH_WINDOW_H_
#define VELORIN_ADDIN_QT_SPLASH_WINDOW_H_

#include <QString>
#include <QWidget>
#include <memory>

#include "addin/startup/splash_screen.h"

namespace addin {

class SplashWindow : public QWidget {
 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 316;

  // Owned by `owner` when given (the window active at the start-up).
  explicit SplashWindow(QWidget* owner = nullptr);

  void SetStatus(const QString& status);
  const QString& Status() const { return status_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString status_;
};

// The splash as the start-up uses it: created, painted and shown at once.
std::unique_ptr<SplashScreen> ShowSplash(QWidget* owner);

}  // namespace addin

#endif  // VELORIN_ADDIN_QT_SPLASH_WINDOW_H_
