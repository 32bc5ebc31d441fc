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
  // Opens the four tables (made when missing); throws data::DataError with
  // the module's error text when they do not open.
  void Open(CommandContext& context, const std::string& folder);
  data::TfrmDM& dm() { return *module_; }

 private:
  StreamDialogService dialogs_;
  std::unique_ptr<data::TfrmDM> module_;
};

// The whole file; throws data::DataError "cannot read <path>" when it
// cannot be read.
std::string ReadWholeFile(const std::string& path);
// Writes `bytes` to a file beside `path` and renames it over `path`, so that
// a failed write leaves no half file; throws data::DataError saying why it
// failed.
void WriteWholeFile(const std::string& path, const std::string& bytes);

}  // namespace velorin_db

#endif  // VELORIN_TOOLS_VELORIN_DB_EXCHANGE_SUPPORT_H_
