// The engine's settings, which apply to every work area. They live here, at
// the lowest layer that reads them; the engine owns them and every layer
// reads them through the work area's context (area_context.h), at the moment
// it needs them, so a change applies to the next operation.

#ifndef VELORIN_ENGINE_WORKAREA_ENGINE_SETTINGS_H_
#define VELORIN_ENGINE_WORKAREA_ENGINE_SETTINGS_H_

#include <cstdint>
#include <string>

namespace engine {

// Access modes as numbers (the open-mode override of the data module):
// 66 read/write shared, 64 read-only shared.
inline constexpr int kAccessSharedReadWrite = 66;
inline constexpr int kAccessSharedReadOnly = 64;
inline constexpr int kNoOpenModeOverride = -1;

// How long the semaphore actions wait for each other.
//
// The defaults are the protocol's own: the database lock and the semaphore
// lock are tried 1001 times 10 ms apart (about 10 seconds), and a writer
// waits at most 100 seconds for the readers to leave. Tests shorten them,
// and velorin-db bounds them by its --wait.
struct SemaphoreTiming {
  // Attempts at the database lock and at the semaphore lock, and the pause
  // between two attempts (window messages run during it).
  int lock_attempts = 1001;
  unsigned lock_pause_ms = 10;
  // A writer's pause between two looks at the access count (window messages
  // do not run), and how long it looks before it gives up.
  unsigned writer_pause_ms = 1;
  uint64_t writer_timeout_ms = 100000;
  // Pause before LOGIN reads an existing semaphore file.
  unsigned login_read_delay_ms = 5;
  // How long a writer must find an access count that no live process
  // accounts for before it takes the count as left by a process that died
  // and repairs it. Our own readers are seen at once (they hold the reader-
  // presence lock); the grace spares a reader of a workstation that takes no
  // presence lock in the middle of its read.
  uint64_t stale_grace_ms = 1000;
};

struct EngineSettings {
  // When not -1, replaces the access mode of every USE (66 or 64).
  int open_mode_override = kNoOpenModeOverride;
  // Folder for semaphore files; empty: beside the table.
  std::string semaphore_folder;
  bool flush_on_write = true;
  bool flush_index_on_write = true;
  // Take the record count from the file size while opening.
  bool repair_record_count = false;
  // The waits of the semaphore protocol for tables opened from now on.
  SemaphoreTiming semaphore_timing;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_WORKAREA_ENGINE_SETTINGS_H_
