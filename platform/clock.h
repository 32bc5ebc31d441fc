// Tick count, sleeping, and letting pending window messages run.

#ifndef VELORIN_PLATFORM_CLOCK_H_
#define VELORIN_PLATFORM_CLOCK_H_

#include <cstdint>

namespace platform {

// Milliseconds of a steady clock since an arbitrary start; never goes back
// and, unlike a 32-bit tick count, does not wrap.
std::uint64_t TickCount();

void SleepMs(unsigned milliseconds);

// The tick count and sleeping as an object, for code whose waits a test
// must run without waiting (a start-up's minimum times).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::uint64_t TickCount() = 0;
  virtual void SleepMs(unsigned milliseconds) = 0;
};

// The real clock: the functions above.
class SystemClock : public Clock {
 public:
  std::uint64_t TickCount() override { return platform::TickCount(); }
  void SleepMs(unsigned milliseconds) override { platform::SleepMs(milliseconds); }
};

// Lets the window messages that are waiting run (between retries of a lock,
// so the windows stay alive). Core code cannot call the window toolkit, so
// the toolkit layer installs the function once at start-up. This is one
// per-process setting because the message queue it drains is itself one per
// process (the single user-interface thread); by default it does nothing.
using PendingMessagesHook = void (*)();
void SetPendingMessagesHook(PendingMessagesHook hook);  // nullptr: no-op
void ProcessPendingMessages();

}  // namespace platform

#endif  // VELORIN_PLATFORM_CLOCK_H_
