// TfrmHelp: the about window of the toolbar's Info button: the product and
// its version, and a link to the user guide that the installation ships,
// opened in the user's web browser.

#ifndef VELORIN_BROWSER_HELP_ABOUT_WINDOW_H_
#define VELORIN_BROWSER_HELP_ABOUT_WINDOW_H_

#include <QDialog>
#include <QUrl>
#include <functional>
#include <string>

#include "browser/common/window_context.h"

class QLabel;

namespace browser {

inline constexpr const char* kProductVersion = "v2006.5.21";

// Hands a page to the user's web browser (OpenInWebBrowser in the add-in);
// false when no browser took it.
using UrlOpener = std::function<bool(const QUrl&)>;

// The desktop's opener for `url`; false when there is none, or it found no
// web browser.
bool OpenInWebBrowser(const QUrl& url);

// The user guide beside the add-in library: <folder>doc/user-guide.html.
QUrl UserGuideUrl(const std::string& programFolder);

class TfrmHelp : public QDialog {
  Q_OBJECT

 public:
  TfrmHelp(const WindowContext& context, QUrl target, UrlOpener openUrl,
           QWidget* parent = nullptr);

  QLabel* RzLabel1;      // product and version
  QLabel* RzLabel3;      // hidden
  QLabel* RzURLLabel1;   // the link

 public slots:
  // Opens the link's target, then closes the window. When no web browser
  // takes it, says so and where the guide lies.
  void RzURLLabel1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  WindowContext context_;
  QUrl target_;
  UrlOpener openUrl_;
};

void ShowAbout(const WindowContext& context, const UrlOpener& openUrl);

}  // namespace browser

#endif  // VELORIN_BROWSER_HELP_ABOUT_WINDOW_H_
