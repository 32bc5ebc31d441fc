/*
 * Wraps the standard steady clock and thread sleep, and keeps one process-wide function pointer
 * that ProcessPendingMessages calls only when one has been installed.
 */
#include "platform/clock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace platform {

namespace {
std::atomic<PendingMessagesHook> pendingMessagesHook{nullptr};
}  // namespace

std::uint64_t TickCount() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void SleepMs(unsigned milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void SetPendingMessagesHook(PendingMessagesHook hook) {
  pendingMessagesHook.store(hook);
}

void ProcessPendingMessages() {
  // The hook is read once into a local, so the check and the call use the same value even if
  // another thread swaps it in between.
  if (PendingMessagesHook hook = pendingMessagesHook.load()) hook();
}

}  // namespace platform
