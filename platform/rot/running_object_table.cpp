// One table per process: this file is built as its own shared library, so
// the host program and the add-in library, which each link the platform
// statically, still reach the same table.

#include "platform/rot/running_object_table.h"

#include <map>
#include <mutex>

namespace platform {
namespace {

struct Table {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<RunningObject>, std::less<>> objects;
};

Table& TheTable() {
  static Table table;  // the process-wide table the platform defines
  return table;
}

}  // namespace

void RegisterActiveObject(const std::string& name,
                          std::shared_ptr<RunningObject> object) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.objects[name] = std::move(object);
}

void RevokeActiveObject(const std::string& name) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.objects.erase(name);
}

std::shared_ptr<RunningObject> GetActiveObject(const std::string& name) {
  Table& table = TheTable();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto found = table.objects.find(name);
  return found == table.objects.end() ? nullptr : found->second;
}

}  // namespace platform
