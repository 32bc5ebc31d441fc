// velorin-writer started as its own process for a test, connected to the
// test's Writer, with a stand-in add-in that logs to a file.

#ifndef VELORIN_TESTS_HOSTS_WRITER_HOST_PROCESS_H_
#define VELORIN_TESTS_HOSTS_WRITER_HOST_PROCESS_H_

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <sys/types.h>

namespace writer_test {

class HostProcess {
 public:
  // Starts the host with `addin` (the stand-in by default); `log` is the
  // stand-in's log file; `extraEnv` ("NAME=value") adds to the environment.
  HostProcess(const std::string& log, std::vector<std::string> extraArgs = {},
              std::vector<std::string> extraEnv = {});
  ~HostProcess();
  // Sends `signal` and waits for the exit; returns the exit status (or 128
  // plus the signal when it was killed).
  int Stop(int signal);
  // Waits up to `timeout` for the host to end by itself; its exit status,
  // or std::nullopt when it still runs.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = 0;
};

std::string ReadFile(const std::string& path);
// Polls `condition` until it holds or `timeout` passes.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace writer_test

#endif  // VELORIN_TESTS_HOSTS_WRITER_HOST_PROCESS_H_
