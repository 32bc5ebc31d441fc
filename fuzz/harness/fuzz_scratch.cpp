/*
 * Gives a fuzz run one temporary folder, helpers to name, write and read files in it, and a
 * splitter that cuts an input at newlines. The folder is a function-local static, so the first
 * ScratchFolder call makes it and its destructor removes it at process exit.
 */
#include "fuzz/harness/fuzz_scratch.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fuzz {
namespace {

class Folder {
 public:
  Folder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
    // mkdtemp fills in the X's in place, so pattern holds the real name on success; on failure
    // path_ stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

const std::string& ScratchFolder() {
  static Folder folder;
  return folder.path();
}

std::string ScratchFile(const std::string& name) { return ScratchFolder() + "/" + name; }

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string_view> SplitInput(const uint8_t* data, size_t size,
                                         size_t count) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> parts;
  // With count 3 and input "a\nb", the loop takes "a", finds no further newline and stops; "b" is
  // pushed as the rest, and resize adds one empty part, giving {"a","b",""}.
  while (parts.size() + 1 < count) {
    size_t end = rest.find('\n');
    if (end == std::string_view::npos) break;
    parts.push_back(rest.substr(0, end));
    rest.remove_prefix(end + 1);
  }
  parts.push_back(rest);
  parts.resize(count);
  return parts;
}

}  // namespace fuzz
