// The 4-byte record of a semaphore file, always read and written whole at
// offset 0:
//   0     login count   the openers that have the table open;
//   1     access count  index readers, plus 1 while a writer holds the
//                       semaphore (readers never raise it above 127);
//   2..3  change count  unsigned little-endian, raised by every writer; after
//                       65534 comes 0 (0xFFFF is never stored).
// A new semaphore file holds four zero bytes.

#ifndef VELORIN_ENGINE_LOCK_SEMAPHORE_RECORD_H_
#define VELORIN_ENGINE_LOCK_SEMAPHORE_RECORD_H_

#include <array>
#include <cstdint>

namespace engine {

inline constexpr int kSemaphoreRecordSize = 4;
inline constexpr uint8_t kMaxReaderCount = 127;

struct SemaphoreRecord {
  uint8_t login_count = 0;
  uint8_t access_count = 0;
  uint16_t change_count = 0;

  std::array<uint8_t, kSemaphoreRecordSize> Encode() const {
    return {login_count, access_count, static_cast<uint8_t>(change_count & 0xFF),
            static_cast<uint8_t>(change_count >> 8)};
  }
  static SemaphoreRecord Decode(const uint8_t* bytes) {
    SemaphoreRecord record;
    record.login_count = bytes[0];
    record.access_count = bytes[1];
    record.change_count = static_cast<uint16_t>(bytes[2] | (bytes[3] << 8));
    return record;
  }
};

// The change count that follows `count`.
inline constexpr uint16_t NextChangeCount(uint16_t count) {
  return count >= 0xFFFE ? 0 : static_cast<uint16_t>(count + 1);
}

}  // namespace engine

#endif  // VELORIN_ENGINE_LOCK_SEMAPHORE_RECORD_H_
