// How long the semaphore actions wait for each other.
//
// The defaults are the protocol's own: the database lock and the semaphore
// lock are tried 1001 times 10 ms apart (about 10 seconds), and a writer
// waits at most 100 seconds for the readers to leave. Tests shorten them,
// and velorin-db bounds them by its --wait.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_TIMING_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_TIMING_H_

#include <cstdint>

namespace engine {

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

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_TIMING_H_
