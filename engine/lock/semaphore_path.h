// Where a table's semaphore file lies, and whether a table is open in
// another process.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_

#include <string>


namespace engine {

// The table path with the extension ".@S@"; with a semaphore folder, that
// file name inside the folder ("/data/vrTable1.dbf", "/tmp" ->
// "/tmp/vrTable1.@S@").
std::string SemaphorePath(const std::string& table_path,
                          const std::string& semaphore_folder);

// Whether the table is open in another process, before this one has logged
// in (to decide whether an index may be rebuilt): exactly when some handle
// holds its semaphore file open. A file that nobody holds is left over from
// processes that have ended, whatever its date; it is deleted on the way
// unless its access count says that one of them died inside the protocol
// (the next writer repairs after it, semaphore_session.h).
bool SemaphoreFileInUse(const std::string& semaphore_path);

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_PATH_H_
