// The splash window of the start-up, as the start-up sees it: a status line
// to rewrite, and closing. The Qt window is addin/qt/splash_window.h.

#ifndef VELORIN_ADDIN_STARTUP_SPLASH_SCREEN_H_
#define VELORIN_ADDIN_STARTUP_SPLASH_SCREEN_H_

#include <string>

namespace addin {

inline constexpr const char* kSplashTitle = "Velorin v2006.5.21";

class SplashScreen {
 public:
  virtual ~SplashScreen() = default;
  virtual void SetStatus(const std::string& status) = 0;
  // Hides the window; it is destroyed with this object.
  virtual void Close() = 0;
};

}  // namespace addin

#endif  // VELORIN_ADDIN_STARTUP_SPLASH_SCREEN_H_
