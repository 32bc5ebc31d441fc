// What the labels and envelope commands share: Qt's drawing without a
// display, the installation's settings and formats, the KIX font, and a PDF
// written whole or not at all.

#ifndef VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_
#define VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/print_formats.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"

class QPdfWriter;

namespace velorin_db {

// Takes "NAME VALUE" out of the arguments into `value`; false, with
// `error` set, when the value is missing.
bool TakeValueOption(std::vector<std::string>* args, const std::string& name,
                     std::string* value, std::string* error);

// A whole number from `lo` to `hi`, or nothing.
std::optional<int> WholeNumber(const std::string& text, int lo, int hi);

// Makes the application object Qt's fonts need, once per process, on the
// offscreen platform unless QT_QPA_PLATFORM names another: velorin-db runs
// without a display.
void EnsureGuiApplication();

// The folder of the settings files: --settings, else the program's own.
SettingsFiles PrintSettingsFiles(const std::string& settingsFolder);

// The address-shaping settings as the add-in has them (shared settings and
// the user's personal ones); empty text, or why there are none.
struct AddressSettings {
  SharedSettings settings;
  int writingStyle = 0;
  int language = 2;
};
std::string LoadAddressSettings(const SettingsFiles& files, AddressSettings* out);

// Makes sure the "KIX Barcode" font is there (installed, or beside the
// program or in its build tree); empty text, or why not.
std::string EnsureKixFontForPrinting();

// Runs `paint` on a PDF writer (1200 dpi) over a temporary file beside
// `path`, which replaces `path` when `paint` returns empty text; otherwise,
// or when the file cannot be written, nothing changes at `path` and the
// error text is returned.
std::string WritePdf(const std::string& path,
                     const std::function<std::string(QPdfWriter& writer)>& paint);

// How velorin-db names a format: "a4-3x7  3 x 7 labels of 70 x 42.3 mm on
// 210 x 297 mm"; "dl-window  220 x 110 mm, window 90 x 45 mm at 20, 50".
std::string SheetLine(const SheetFormat& sheet);
std::string EnvelopeLine(const EnvelopeFormat& envelope);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_
