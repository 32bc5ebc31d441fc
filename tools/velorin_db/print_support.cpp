#include "tools/velorin_db/print_support.h"

#include <stdlib.h>

#include <QFile>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QString>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "platform/module_path.h"
#include "print/kix_font.h"
#include "settings/language.h"
#include "settings/personal_settings.h"

namespace velorin_db {

namespace fs = std::filesystem;

bool TakeValueOption(std::vector<std::string>* args, const std::string& name,
                     std::string* value, std::string* error) {
  for (size_t i = 0; i < args->size(); ++i) {
    if ((*args)[i] != name) continue;
    if (i + 1 >= args->size() || (*args)[i + 1].empty()) {
      *error = name + " needs a value";
      return false;
    }
    *value = (*args)[i + 1];
    args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                args->begin() + static_cast<std::ptrdiff_t>(i + 2));
    return true;
  }
  return true;
}

std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

void EnsureGuiApplication() {
  if (QGuiApplication::instance() != nullptr) return;
  if (::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "velorin-db";
  static char* argv[] = {name, nullptr};
  // Lives until the process ends, as Qt's font database must.
  static QGuiApplication* application = new QGuiApplication(argc, argv);
  (void)application;
}

SettingsFiles PrintSettingsFiles(const std::string& settingsFolder) {
  SettingsFiles files;
  files.folder = settingsFolder.empty() ? platform::ExecutableFileName().parent_path()
                                        : fs::path(settingsFolder);
  return files;
}

std::string LoadAddressSettings(const SettingsFiles& files, AddressSettings* out) {
  std::error_code ec;
  if (!fs::is_regular_file(files.System01(), ec)) {
    return "no settings file " + files.System01().string() +
           " (give the installation's folder with --settings)";
  }
  out->settings = LoadSharedSettings(files, &out->writingStyle);
  LoadPersonalSettings(out->settings);
  out->language = LanguageFromProgramFile(platform::ExecutableFileName());
  return {};
}

std::string EnsureKixFontForPrinting() {
  EnsureGuiApplication();
  if (print::EnsureKixFont(print::KixFontFiles(platform::ExecutableFileName().parent_path()))) {
    return {};
  }
  return "the KIX Barcode font is not installed (see the README: The KIX barcode font)";
}

std::string WritePdf(const std::string& path,
                     const std::function<std::string(QPdfWriter& writer)>& paint) {
  EnsureGuiApplication();
  const fs::path target(path);
  std::error_code ec;
  if (fs::is_directory(target, ec)) return path + " is a folder";
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return "no folder " + folder.string();
  const fs::path partial = folder / ("." + target.filename().string() + ".partial");
  QFile file(QString::fromStdString(partial.string()));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    return "cannot write " + partial.string() + ": " + file.errorString().toStdString();
  }
  std::string error;
  {
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setCreator("Velorin");
    error = paint(writer);
  }
  if (error.empty() && file.error() != QFileDevice::NoError) {
    error = "cannot write " + path + ": " + file.errorString().toStdString();
  }
  file.close();
  if (error.empty()) {
    fs::rename(partial, target, ec);
    if (ec) error = "cannot write " + path + ": " + ec.message();
  }
  if (!error.empty()) fs::remove(partial, ec);
  return error;
}

std::string SheetLine(const SheetFormat& s) {
  return s.name + "  " + std::to_string(s.columns) + " x " + std::to_string(s.rows) +
         " labels of " + MillimetreText(s.labelWidth) + " x " + MillimetreText(s.labelHeight) +
         " mm on " + MillimetreText(s.pageWidth) + " x " + MillimetreText(s.pageHeight) + " mm";
}

std::string EnvelopeLine(const EnvelopeFormat& e) {
  return e.name + "  " + MillimetreText(e.width) + " x " + MillimetreText(e.height) + " mm, " +
         (e.window ? "window " : "address ") + MillimetreText(e.addressWidth) + " x " +
         MillimetreText(e.addressHeight) + " mm at " + MillimetreText(e.addressLeft) + ", " +
         MillimetreText(e.addressTop);
}

}  // namespace velorin_db
