// What the import and export commands share: the data module opened on a
// database folder, the installation's settings, and whole files read and
// written.

#ifndef VELORIN_TOOLS_VELORIN_DB_EXCHANGE_SUPPORT_H_
#define VELORIN_TOOLS_VELORIN_DB_EXCHANGE_SUPPORT_H_

#include <memory>
#include <string>

#include "data/data_module.h"
#include "tools/velorin_db/command.h"
#include "tools/velorin_db/record_writer.h"

namespace velorin_db {

// The data module over `folder`, its messages on the error stream.
class OpenedBook {
 public:
  explicit OpenedBook(CommandContext& context) : dialogs_(context.err) {}
  // Opens the four tables (made when missing); the module's error text, or
  // empty text.
  std::string Open(CommandContext& context, const std::string& folder);
  data::TfrmDM& dm() { return *module_; }

 private:
  StreamDialogService dialogs_;
  std::unique_ptr<data::TfrmDM> module_;
};

// The whole file; false when it cannot be read.
bool ReadWholeFile(const std::string& path, std::string* bytes);
// Writes `bytes` to a file beside `path` and renames it over `path`, so that
// a failed write leaves no half file; an empty text, or why it failed.
std::string WriteWholeFile(const std::string& path, const std::string& bytes);

// Messages of the engine break lines with CR LF or CR: written as lines.
int FailWith(CommandContext& context, const std::string& message);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_EXCHANGE_SUPPORT_H_
