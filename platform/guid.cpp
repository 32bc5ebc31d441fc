/*
 * Fills 16 bytes from getrandom, sets the version and variant bits, and writes the bytes in order
 * as upper-case hex in groups of 4-2-2-2-6 bytes between braces.
 */
#include "platform/guid.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace platform {

namespace {

void FillRandom(std::uint8_t* bytes, size_t count) {
  size_t done = 0;
  while (done < count) {
    // A call may fill fewer bytes than asked or be interrupted (EINTR); the loop asks again for
    // the rest.
    const ssize_t n = ::getrandom(bytes + done, count - done, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    done += static_cast<size_t>(n);
  }
}

}  // namespace

std::string NewGuidText() {
  std::uint8_t b[16];
  FillRandom(b, sizeof b);
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant

  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "{";
  for (int i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[b[i] >> 4];
    text += kHex[b[i] & 0x0F];
  }
  text += '}';
  return text;
}

}  // namespace platform
