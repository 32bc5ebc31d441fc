// Where the byte-range locks of a table lie.
//
// Every lock range of a table file is at or above the lock base, outside the
// data, so a lock never hinders reading or writing the file itself:
//   database lock   lock base, 1 byte (held during LOGIN and LOGOUT);
//   append lock     lock base + 1, 1 byte;
//   record lock n   lock base + header length + (n - 1) * record length,
//                   record length bytes.
// On the semaphore file the semaphore lock covers bytes 1 to 4. Beside it
// each of our readers holds a shared lock on the reader-presence byte while
// it is counted in the access count: the operating system drops it when the
// process dies, so a writer can tell a count left by a dead reader (or a
// dead writer, whose semaphore lock is gone) from live ones. Other
// workstations only ever lock bytes 1 to 4 of this file.

#ifndef VELORIN_ENGINE_LOCK_LOCK_RANGES_H_
#define VELORIN_ENGINE_LOCK_LOCK_RANGES_H_

#include <cstdint>

namespace engine {

inline constexpr uint64_t kLockBase = 0x40000000;  // 1073741824

inline constexpr uint64_t kDatabaseLockOffset = kLockBase;
inline constexpr uint64_t kDatabaseLockLength = 1;
inline constexpr uint64_t kAppendLockOffset = kLockBase + 1;
inline constexpr uint64_t kAppendLockLength = 1;

inline constexpr uint64_t kSemaphoreLockOffset = 1;
inline constexpr uint64_t kSemaphoreLockLength = 4;
inline constexpr uint64_t kReaderPresenceOffset = 0x10000;
inline constexpr uint64_t kReaderPresenceLength = 1;

// The first byte of the lock range of record `recno` (1-based).
inline constexpr uint64_t RecordLockOffset(uint32_t header_length,
                                           uint32_t record_length,
                                           uint32_t recno) {
  return kLockBase + header_length +
         (static_cast<uint64_t>(recno) - 1) * record_length;
}

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_LOCK_RANGES_H_
