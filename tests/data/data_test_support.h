// Helpers of the data-module tests: a scratch folder, the stored layout of a
// table file read byte by byte, and running a check as an unprivileged user.

#ifndef VELORIN_TESTS_DATA_DATA_TEST_SUPPORT_H_
#define VELORIN_TESTS_DATA_DATA_TEST_SUPPORT_H_

#include <fcntl.h>
#include <grp.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/component/tz_dbf.h"

namespace data_test {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "velorin-data-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(const std::string& name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The names of the files in `folder` (not recursive).
inline std::set<std::string> FileNames(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Appends a record as the editors do: cleared, fields put, stored under the
// append lock.
inline void AppendRecord(
    TTzDbf& table, std::initializer_list<std::pair<const char*, std::string>> fields) {
  table.ClearRecord();
  for (const auto& [name, value] : fields) table.PutFieldStr(name, value);
  if (!table.ALock()) throw std::runtime_error("append lock refused");
  table.AppendRec();
  table.UnLock();
}

// What a dBASE file's header says, read from the bytes themselves.
struct StoredLayout {
  int version = 0;
  int headerLength = 0;
  int recordLength = 0;
  std::uint32_t recordCount = 0;
  std::vector<std::string> fields;  // "name,type,width,decimals"
};

inline StoredLayout ReadStoredLayout(const fs::path& table) {
  const std::string bytes = ReadBytes(table);
  auto u8 = [&](size_t at) { return static_cast<unsigned char>(bytes.at(at)); };
  StoredLayout layout;
  layout.version = u8(0);
  layout.recordCount = u8(4) | u8(5) << 8 | u8(6) << 16 | std::uint32_t{u8(7)} << 24;
  layout.headerLength = u8(8) | u8(9) << 8;
  layout.recordLength = u8(10) | u8(11) << 8;
  for (size_t at = 32; at + 32 <= bytes.size() && u8(at) != 0x0D; at += 32) {
    std::string name = bytes.substr(at, 11);
    name.resize(name.find('\0') == std::string::npos ? 11 : name.find('\0'));
    layout.fields.push_back(name + "," + bytes[at + 11] + "," +
                            std::to_string(u8(at + 16)) + "," +
                            std::to_string(u8(at + 17)));
  }
  return layout;
}

// Runs `check` where file permissions hold: in a child process that has
// given up root (as user and group "nobody"), or in this process when it is
// not root. `check` returns an empty text when all is well, else what went
// wrong; the text comes back here. Files the child must reach should belong
// to that user (GiveToNobody).
inline constexpr uid_t kNobody = 65534;

inline std::string RunUnprivileged(const std::function<std::string()>& check) {
  if (::geteuid() != 0) return check();
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid < 0) return "fork failed";
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::string result;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
      result = "cannot become nobody";
    } else {
      try {
        result = check();
      } catch (const std::exception& error) {
        result = std::string("exception: ") + error.what();
      }
    }
    size_t done = 0;
    while (done < result.size()) {
      const ssize_t n = ::write(pipeFds[1], result.data() + done, result.size() - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string result;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return "unprivileged check did not finish: " + result;
  }
  return result;
}

// Hands `root` and everything below it to the unprivileged user (as root;
// nothing to do otherwise).
inline void GiveToNobody(const fs::path& root) {
  if (::geteuid() != 0) return;
  auto give = [](const fs::path& p) {
    if (::chown(p.c_str(), kNobody, kNobody) != 0) {
      throw std::runtime_error("chown " + p.string());
    }
  };
  give(root);
  for (const auto& entry : fs::recursive_directory_iterator(root)) give(entry.path());
}

}  // namespace data_test

#endif  // VELORIN_TESTS_DATA_DATA_TEST_SUPPORT_H_
