// What the labels and envelope commands share: the installation's settings
// and formats, the KIX font, the tables, and the options.

#ifndef VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_
#define VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_

#include <optional>
#include <string>
#include <vector>

#include "settings/print_formats.h"
#include "settings/settings_files.h"
#include "settings/shared_settings.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/exchange_support.h"

namespace velorin_db {

// Takes "NAME VALUE" out of the arguments into `value`; false, with
// `error` set, when the value is missing.
bool TakeValueOption(std::vector<std::string>* args, const std::string& name,
                     std::string* value, std::string* error);

// A whole number from `lo` to `hi`, or nothing.
std::optional<int> WholeNumber(const std::string& text, int lo, int hi);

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

// The settings, and with `kix` the KIX font, that printing addresses needs;
// empty text, or what is missing.
std::string PrepareAddressPrinting(const SettingsFiles& files, bool kix, AddressSettings* out);

// Opens the four tables of `folder` as the add-in opens them; a database
// that is not there is not made. Empty text, or what is missing.
std::string OpenExistingDatabase(CommandContext& context, const std::string& folder,
                                 OpenedBook& opened);

// Makes sure the "KIX Barcode" font is there (installed, or beside the
// program or in its build tree); empty text, or why not.
std::string EnsureKixFontForPrinting();

// How velorin-db names a format: "a4-3x7  3 x 7 labels of 70 x 42.3 mm on
// 210 x 297 mm"; "dl-window  220 x 110 mm, window 90 x 45 mm at 20, 50".
std::string SheetLine(const SheetFormat& sheet);
std::string EnvelopeLine(const EnvelopeFormat& envelope);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_PRINT_SUPPORT_H_
