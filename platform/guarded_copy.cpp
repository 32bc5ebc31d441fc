#include "platform/guarded_copy.h"

#include <pthread.h>
#include <setjmp.h>
#include <signal.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "platform/module_exit.h"

namespace platform {
namespace {

// How many guarded copies are running in the process: while none is, the
// handler passes every fault on without touching thread-local storage (the
// first touch of which may allocate, which a signal handler must not do).
std::atomic<int> g_copies_running{0};
// Where a fault in this thread's guarded copy jumps to; null outside one.
thread_local sigjmp_buf* t_recovery = nullptr;

struct sigaction g_previous_action;

void PassOn(int signal_number, siginfo_t* info, void* context) {
  if (g_previous_action.sa_flags & SA_SIGINFO) {
    if (g_previous_action.sa_sigaction) {
      g_previous_action.sa_sigaction(signal_number, info, context);
    }
    return;
  }
  if (g_previous_action.sa_handler == SIG_DFL || g_previous_action.sa_handler == SIG_IGN) {
    // A bus error cannot be ignored: returning re-runs the faulting
    // instruction, which now meets the default action.
    signal(signal_number, SIG_DFL);
    return;
  }
  g_previous_action.sa_handler(signal_number);
}

void OnBusError(int signal_number, siginfo_t* info, void* context) {
  if (g_copies_running.load(std::memory_order_relaxed) > 0 && t_recovery != nullptr) {
    siglongjmp(*t_recovery, 1);
  }
  PassOn(signal_number, info, context);
}

// Puts the handler that was there before back, unless someone has replaced
// ours since (theirs stays). Runs when the module that holds this code ends:
// a library that is unloaded must not leave the process a handler that
// points into the unmapped library.
void RestoreHandler(void*) {
  struct sigaction current = {};
  if (sigaction(SIGBUS, nullptr, &current) != 0) return;
  if ((current.sa_flags & SA_SIGINFO) && current.sa_sigaction == OnBusError) {
    sigaction(SIGBUS, &g_previous_action, nullptr);
  }
}

void InstallHandler() {
  struct sigaction action = {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGBUS, &action, &g_previous_action) == 0) {
    RunWhenThisModuleEnds(RestoreHandler, nullptr);
  }
}

// Ends the copy's registration; `outer` is the recovery point it replaced.
void Leave(sigjmp_buf* outer) {
  t_recovery = outer;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  g_copies_running.fetch_sub(1, std::memory_order_relaxed);
}

}  // namespace

bool GuardedCopy(void* to, const void* from, std::size_t size) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandler);

  sigjmp_buf recovery;
  sigjmp_buf* const outer = t_recovery;
  g_copies_running.fetch_add(1, std::memory_order_relaxed);
  // The signal mask is not saved (that would cost a system call per copy);
  // the recovery path unblocks SIGBUS itself.
  if (sigsetjmp(recovery, 0) != 0) {
    Leave(outer);
    sigset_t bus;
    sigemptyset(&bus);
    sigaddset(&bus, SIGBUS);
    pthread_sigmask(SIG_UNBLOCK, &bus, nullptr);
    return false;
  }
  t_recovery = &recovery;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  std::memcpy(to, from, size);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  Leave(outer);
  return true;
}

}  // namespace platform
