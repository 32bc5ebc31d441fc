// The engine's error state: the last error and the automatic error reporting
// switch.
//
// How errors travel. Every failing engine operation throws EngineError, and
// the Engine records the error here before the exception leaves it; the
// record stays until it is read (TakeLastError) or cleared, so code that
// works in the "check the last error" style can still do so after catching.
//
// The automatic error reporting switch (on by default) does not change what
// the engine does; it tells the boundary that catches the exception what to
// do with it:
//   on  - show the full message in an error box titled "Program halted." and
//         abandon the operation (the process is never ended: it is the word
//         processor's process, and ending it would lose unsaved documents);
//   off - leave the error to the caller, which typically turns it into its
//         own exception ("Dataset error: ...") or clears it and goes on.

#ifndef VELORIN_ENGINE_ERRORS_ERROR_STATE_H_
#define VELORIN_ENGINE_ERRORS_ERROR_STATE_H_

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "engine/errors/engine_error.h"

namespace engine {

// The caption of the box that shows an error while reporting is on.
inline constexpr const char* kErrorReportCaption = "Program halted.";

class ErrorState {
 public:
  // Records `error` as the last error (replacing an older one), after the
  // owner's `before_record` has run: the engine writes what it holds in
  // memory there, so that nothing waits unwritten while an error is shown.
  // When that fails, its error is recorded instead (and the caller's error
  // still travels on).
  void Record(const EngineError& error);
  std::function<std::optional<EngineError>()> before_record;
  // Records an error that is not thrown (e.g. a failed unlock that is only
  // noted).
  void Record(int number, std::string detail);
  void Record(ErrorNumber number, std::string detail) { Record(Code(number), std::move(detail)); }

  bool HasError() const { return number_ != 0; }
  int LastErrorNumber() const { return number_; }
  const std::string& LastErrorDetail() const { return detail_; }

  // The last error, cleared by the read; nothing when none is recorded.
  std::optional<EngineError> TakeLastError();
  void Clear();

  // The automatic error reporting switch.
  bool reporting() const { return reporting_; }
  void set_reporting(bool on) { reporting_ = on; }

 private:
  int number_ = 0;
  std::string detail_;
  bool reporting_ = true;
  bool in_before_record_ = false;
};

// Switches reporting off (or on) for a scope and restores it afterwards, as
// the table component does while it opens a table.
class ScopedErrorReporting {
 public:
  ScopedErrorReporting(ErrorState& state, bool on)
      : state_(state), saved_(state.reporting()) {
    state_.set_reporting(on);
  }
  ~ScopedErrorReporting() { state_.set_reporting(saved_); }
  ScopedErrorReporting(const ScopedErrorReporting&) = delete;
  ScopedErrorReporting& operator=(const ScopedErrorReporting&) = delete;

 private:
  ErrorState& state_;
  bool saved_;
};

}  // namespace engine

#endif  // VELORIN_ENGINE_ERRORS_ERROR_STATE_H_
