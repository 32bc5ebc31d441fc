#include "engine/lock/semaphore_path.h"

#include "platform/file.h"

namespace engine {
namespace {

constexpr const char* kSemaphoreExtension = ".@S@";

// The position after the last folder separator.
size_t NameStart(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string SemaphorePath(const std::string& table_path,
                          const std::string& semaphore_folder) {
  size_t name_start = NameStart(table_path);
  std::string name = table_path.substr(name_start);
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  name += kSemaphoreExtension;
  if (semaphore_folder.empty()) return table_path.substr(0, name_start) + name;
  std::string path = semaphore_folder;
  if (path.back() != '/') path += '/';
  return path + name;
}

bool SemaphoreFileInUse(const std::string& semaphore_path,
                        const platform::LocalDate& today) {
  if (!platform::FileExists(semaphore_path)) return false;
  int year = 0, month = 0, day = 0;
  if (platform::FileModificationDate(semaphore_path, &year, &month, &day) == 0 &&
      (year != today.year || month != today.month || day != today.day)) {
    platform::DeleteFileChecked(semaphore_path);  // fails while still open
  }
  return platform::FileExists(semaphore_path);
}

}  // namespace engine
