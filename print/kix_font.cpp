/*
 * Locates and registers the KIX barcode font with Qt. KixFontFiles lists the candidate files, and
 * EnsureKixFont registers the first file that provides the family. BlockPainter later checks
 * availability through KixFontAvailable.
 */
#include "print/kix_font.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include <system_error>

namespace print {

std::vector<std::filesystem::path> KixFontFiles(const std::filesystem::path& programFolder) {
  return {programFolder / "KIXBarcode.ttf", programFolder / "fonts" / "KIXBarcode.ttf",
          programFolder.parent_path() / "fonts" / "KIXBarcode.ttf"};
}

bool KixFontAvailable() { return QFontDatabase::families().contains(QString(kKixFamily)); }

bool EnsureKixFont(const std::vector<std::filesystem::path>& files) {
  // A family already known to Qt, whether installed or loaded earlier, skips the file search.
  if (KixFontAvailable()) return true;
  for (const std::filesystem::path& file : files) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
    // A failed load gives a negative id. A file that loads but names another family is passed
    // over, and the search goes on.
    if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QString(kKixFamily))) {
      return true;
    }
  }
  return false;
}

}  // namespace print
