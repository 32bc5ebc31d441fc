// Where a table's semaphore file lies, and whether a table is open in
// another process.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_

#include <string>

#include "platform/local_date.h"

namespace engine {

// The table path with the extension ".@S@"; with a semaphore folder, that
// file name inside the folder ("/data/vrTable1.dbf", "/tmp" ->
// "/tmp/vrTable1.@S@").
std::string SemaphorePath(const std::string& table_path,
                          const std::string& semaphore_folder);

// A semaphore file dated before `today` is left over from an earlier day:
// it is deleted unless somebody still has it open. The table is open in
// another process exactly when a semaphore file exists after that. (Used
// before this process logs in, to decide whether an index may be rebuilt.)
bool SemaphoreFileInUse(const std::string& semaphore_path,
                        const platform::LocalDate& today);

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_
