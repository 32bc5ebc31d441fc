// Clean-up that runs when a scope is left, so that an operation undoes its
// earlier steps when a later one fails without a catch-and-rethrow block.
//
//   platform::File file = ...;
//   ScopeGuard close_on_failure([&] { file.Close(); });
//   ... steps that may throw ...
//   close_on_failure.Dismiss();   // succeeded: keep the file open
//
// The destructor never throws: a clean-up that fails while the scope is left
// is dropped, since the failure that left the scope is the one to report.
// Release() runs the clean-up at once and lets its errors through, for the
// normal way out of a scope whose clean-up can fail (an unlock, a bracket).

#ifndef VELORIN_BASE_SCOPE_GUARD_H_
#define VELORIN_BASE_SCOPE_GUARD_H_

#include <utility>

template <class Cleanup>
class [[nodiscard]] ScopeGuard {
 public:
  explicit ScopeGuard(Cleanup cleanup) : cleanup_(std::move(cleanup)) {}
  ~ScopeGuard() {
    if (!armed_) return;
    try {
      cleanup_();
    } catch (...) {
      // The failure that is leaving the scope is the one reported.
    }
  }
  ScopeGuard(const ScopeGuard&) = delete;
  ScopeGuard& operator=(const ScopeGuard&) = delete;

  // The steps succeeded: nothing to undo.
  void Dismiss() { armed_ = false; }
  // Cleans up now; a failure of the clean-up reaches the caller.
  void Release() {
    if (!armed_) return;
    armed_ = false;
    cleanup_();
  }

 private:
  Cleanup cleanup_;
  bool armed_ = true;
};

#endif  // VELORIN_BASE_SCOPE_GUARD_H_
