#include "tools/velorin_db/exchange_support.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>


namespace velorin_db {

std::string OpenedBook::Open(CommandContext& context, const std::string& folder) {
  return data::CreateDataModule(module_, context.engine, dialogs_, folder, 2);
}

bool ReadWholeFile(const std::string& path, std::string* bytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes->assign(std::istreambuf_iterator<char>(in), {});
  return !in.bad();
}

std::string WriteWholeFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      std::remove(temporary.c_str());
      return "cannot write " + path;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::remove(temporary.c_str());
    return "cannot write " + path + ": " + ec.message();
  }
  return {};
}

int FailWith(CommandContext& context, const std::string& message) {
  std::string text;
  for (size_t i = 0; i < message.size(); ++i) {
    if (message[i] != '\r') text += message[i];
    else if (i + 1 >= message.size() || message[i + 1] != '\n') text += '\n';
  }
  context.err << "velorin-db: " << text << "\n";
  return kExitFailure;
}

}  // namespace velorin_db
