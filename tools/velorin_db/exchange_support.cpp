/*
 * Opens the data module for a database folder and reads and writes whole files, turning each
 * failure into a data::DataError so a command needs only one catch. Writing goes through a ".part"
 * file beside the target, renamed over it at the end, so the target is either replaced whole or
 * left as it was.
 */
#include "tools/velorin_db/exchange_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/data_error.h"

namespace velorin_db {

void OpenedBook::Open(CommandContext& context, const std::string& folder) {
  // The module reports failure as non-empty text instead of throwing; it is rethrown here as the
  // exception the header promises.
  const std::string error = data::CreateDataModule(module_, context.engine, dialogs_, folder, 2);
  if (!error.empty()) throw data::DataError(error);
}

std::string ReadWholeFile(const std::string& path) {
  std::error_code ec;
  std::string bytes;
  bool read = false;
  // The error_code form never throws, so a missing path, a folder and an unreadable entry all end
  // in the one "cannot read" error.
  if (std::filesystem::is_regular_file(path, ec)) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      bytes.assign(std::istreambuf_iterator<char>(in), {});
      // Only badbit is tested, since reaching the end of the file is the normal way the copy
      // stops.
      read = !in.bad();
    }
  }
  if (!read) throw data::DataError("cannot read " + path);
  return bytes;
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw data::DataError("cannot write " + path);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing while the stream is still open lets a write error be seen here, where the temporary
    // can still be removed.
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      throw data::DataError("cannot write " + path);
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    throw data::DataError("cannot write " + path + ": " + ec.message());
  }
}

}  // namespace velorin_db
