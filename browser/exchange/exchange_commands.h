// The "Import..." and "Export..." commands of the address-book menu: the
// file dialog, the mapping of unknown CSV columns, a cancellable progress
// dialog and the report.

#ifndef VELORIN_BROWSER_EXCHANGE_EXCHANGE_COMMANDS_H_
#define VELORIN_BROWSER_EXCHANGE_EXCHANGE_COMMANDS_H_

#include <optional>
#include <string>

#include "settings/settings_files.h"

class QWidget;

namespace data {
class TfrmDM;
}

namespace browser {

struct ExchangeContext {
  data::TfrmDM& dm;
  int language;
  std::string bookName;  // the current book; a new one is made when empty
  std::string defaultCountry;
  std::optional<SettingsFiles> files;  // for the country layouts
};

// Asks for a file and imports it into the book; true when anything may have
// been stored (the lists are then to be read anew).
bool ImportAddresses(QWidget* parent, const ExchangeContext& context);

// Asks for a file and writes the book to it.
void ExportAddresses(QWidget* parent, const ExchangeContext& context);

}  // namespace browser

#endif  // VELORIN_BROWSER_EXCHANGE_EXCHANGE_COMMANDS_H_
