/*
 * Derives a table's semaphore file path. It also decides whether that file is held open by another
 * handle, deleting an unheld file whose access count is zero.
 */
#include "engine/lock/semaphore_path.h"

#include "engine/lock/semaphore_record.h"
#include "platform/file.h"

namespace engine {
namespace {

constexpr const char* kSemaphoreExtension = ".@S@";

// The position after the last folder separator.
size_t NameStart(const std::string& path) {
  // Only '/' is taken as a folder separator.
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

}  // namespace

std::string SemaphorePath(const std::string& table_path,
                          const std::string& semaphore_folder) {
  size_t name_start = NameStart(table_path);
  std::string name = table_path.substr(name_start);
  // The dot is searched in the file name only, and only the last one goes: "t.x.dbf" gives
  // "t.x.@S@", and "a.b/c" gives "c.@S@".
  size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.erase(dot);
  name += kSemaphoreExtension;
  if (semaphore_folder.empty()) return table_path.substr(0, name_start) + name;
  std::string path = semaphore_folder;
  // The folder is not empty here, so back() is safe.
  if (path.back() != '/') path += '/';
  return path + name;
}

bool SemaphoreFileInUse(const std::string& semaphore_path) {
  if (!platform::FileExists(semaphore_path)) return false;
  platform::File file;
  if (file.Open(semaphore_path, platform::FileAccess::Read,
                platform::FileShare::DenyNone) != 0) {
    // The file could not be opened. If it still exists it is treated as in use, since nothing more
    // can be learnt.
    return platform::FileExists(semaphore_path);  // cannot tell: assume so
  }
  bool open = true;
  // A failed query also counts as in use.
  if (file.OpenElsewhere(&open) != 0 || open) return true;
  uint8_t bytes[kSemaphoreRecordSize] = {};
  size_t done = 0;
  const bool read = file.ReadAt(0, bytes, sizeof bytes, &done) == 0;
  file.Close();
  // A file with a nonzero access count is kept for the repair, and so is one that could not be
  // read.
  if (read && SemaphoreRecord::Decode(bytes).access_count == 0) {
    // The deletion's result is ignored; the answer is false either way.
    platform::DeleteFileChecked(semaphore_path);  // fails if opened meanwhile
  }
  return false;
}

}  // namespace engine
