/*
 * Prepares the print commands: finds the settings folder, loads the address settings and, when
 * asked, the KIX font, and opens a database that must already exist. Each of these steps reports
 * failure as text, empty on success, so a command can stop at the first non-empty one;
 * OpenExistingDatabase turns the DataError of opening into such text. The option and number
 * parsers work on the argument list, and the format lines describe sheets and envelopes in
 * millimetres.
 */
#include "tools/velorin_db/print_support.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "data/data_error.h"
#include "platform/module_path.h"
#include "print/kix_font.h"
#include "print/pdf_file.h"
#include "settings/language.h"
#include "settings/personal_settings.h"

namespace velorin_db {

namespace fs = std::filesystem;

bool TakeValueOption(std::vector<std::string>* args, const std::string& name,
                     std::string* value, std::string* error) {
  for (size_t i = 0; i < args->size(); ++i) {
    if ((*args)[i] != name) continue;
    // An empty next argument counts as missing too; when the option is absent at all, true is
    // returned and `value` is left as it was.
    if (i + 1 >= args->size() || (*args)[i + 1].empty()) {
      *error = name + " needs a value";
      return false;
    }
    *value = (*args)[i + 1];
    // Only the first occurrence is taken, together with its value; a repeated option stays in the
    // arguments.
    args->erase(args->begin() + static_cast<std::ptrdiff_t>(i),
                args->begin() + static_cast<std::ptrdiff_t>(i + 2));
    return true;
  }
  return true;
}

std::optional<int> WholeNumber(const std::string& text, int lo, int hi) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading spaces or '+' and reports overflow as an error; the end check
  // refuses trailing text, so "12x" and "3 " give nothing, while "7" with lo 1 and hi 10 gives 7.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || value < lo || value > hi) return std::nullopt;
  return value;
}

SettingsFiles PrintSettingsFiles(const std::string& settingsFolder) {
  SettingsFiles files;
  // An empty --settings value means the folder of the running program.
  files.folder = settingsFolder.empty() ? platform::ExecutableFileName().parent_path()
                                        : fs::path(settingsFolder);
  return files;
}

std::string LoadAddressSettings(const SettingsFiles& files, AddressSettings* out) {
  std::error_code ec;
  // The error_code form does not throw: an unreadable path counts as a missing settings file.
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
  print::EnsureGuiApplication();
  if (print::EnsureKixFont(print::KixFontFiles(platform::ExecutableFileName().parent_path()))) {
    return {};
  }
  return "the KIX Barcode font is not installed (see the README: The KIX barcode font)";
}

std::string PrepareAddressPrinting(const SettingsFiles& files, bool kix, AddressSettings* out) {
  const std::string settingsError = LoadAddressSettings(files, out);
  // A settings error is returned first; the font is looked for only when the settings loaded and
  // `kix` is set.
  if (!settingsError.empty() || !kix) return settingsError;
  return EnsureKixFontForPrinting();
}

std::string OpenExistingDatabase(CommandContext& context, const std::string& folder,
                                 OpenedBook& opened) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "no database folder " + folder;
  // OpenedBook::Open makes missing tables, so each of the four files is checked first; that is why
  // a database that is not there is not made.
  for (const char* name : {"vrTable1.dbf", "vrTable2.dbf", "vrTable3.dbf", "vrTable4.dbf"}) {
    if (!fs::is_regular_file(fs::path(folder) / name, ec)) {
      return "no table " + (fs::path(folder) / name).string();
    }
  }
  try {
    opened.Open(context, folder);
  } catch (const data::DataError& failure) {
    return failure.what();
  }
  return {};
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
