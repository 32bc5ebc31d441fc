// The log of every operation a memory host is asked for, shared by the
// application and its documents, and the failures a test plans for them:
//
//   calls->FailOn("Range.SetFontName", "The font is not available.");
//
// makes the next such call throw word::HostError with that text.

#ifndef VELORIN_HOSTS_MEMORY_HOST_CALLS_H_
#define VELORIN_HOSTS_MEMORY_HOST_CALLS_H_

#include <string>
#include <vector>

namespace memory_host {

class HostCalls {
 public:
  // Records `operation` ("Object.Operation", arguments after a blank where
  // they matter) and throws word::HostError when a failure is planned for
  // the operation's name (the part before the blank).
  void Enter(const std::string& operation);

  // The `occurrence`-th call of `operation` from now on fails with `message`.
  void FailOn(const std::string& operation, const std::string& message,
              int occurrence = 1);

  const std::vector<std::string>& Log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // How often `operation` (name, or name with arguments) was called.
  int Count(const std::string& operation) const;

 private:
  struct PlannedFailure {
    std::string operation;
    std::string message;
    int remaining;
  };
  std::vector<std::string> log_;
  std::vector<PlannedFailure> failures_;
};

}  // namespace memory_host

#endif  // VELORIN_HOSTS_MEMORY_HOST_CALLS_H_
