// Renders the add-in's splash window, once per status text of the start-up,
// to PNG files, so that it can be looked at without a display.
//
//   addin_render_splash OUTPUT_FOLDER

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

#include "addin/qt/splash_window.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const QDir output(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
  if (!output.exists() && !QDir().mkpath(output.path())) {
    std::fprintf(stderr, "cannot make %s\n", qPrintable(output.path()));
    return 1;
  }
  const char* const statuses[][2] = {{"Opening inifiles...", "splash_settings"},
                                     {"Opening database...", "splash_database"},
                                     {"Ready...", "splash_ready"}};
  addin::SplashWindow splash;
  splash.show();
  for (const auto& status : statuses) {
    splash.SetStatus(QString::fromLatin1(status[0]));
    QApplication::processEvents();
    const QString file = output.filePath(QString::fromLatin1(status[1]) + ".png");
    if (!splash.grab().save(file)) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
    std::printf("%s\n", qPrintable(file));
  }
  return 0;
}
