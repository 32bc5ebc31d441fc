#include "tests/common/failing_random_source.h"

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {
std::atomic<int> failing{0};
}  // namespace

// The program's own definition comes before the C library's, so every
// caller in the program (the platform's identifiers included) gets this one.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
  if (failing.load() > 0) {
    errno = ENOSYS;
    return -1;
  }
  return syscall(SYS_getrandom, buffer, length, flags);
}

namespace test_support {

FailingRandomSource::FailingRandomSource() { ++failing; }
FailingRandomSource::~FailingRandomSource() { --failing; }

}  // namespace test_support
