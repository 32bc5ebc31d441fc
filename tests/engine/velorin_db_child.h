// velorin-db run in a child process, as another workstation's command would
// be: its exit status (100 + the signal when it was killed) and what it
// wrote to its output and error streams.

#ifndef VELORIN_TESTS_ENGINE_VELORIN_DB_CHILD_H_
#define VELORIN_TESTS_ENGINE_VELORIN_DB_CHILD_H_

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <string>
#include <vector>

#include "tools/velorin_db/command.h"

namespace velorin_db_child {

struct Outcome {
  int status;
  std::string said;
};

// `setup` runs in the child before the command, `meanwhile` in this process
// while the child runs.
template <class Setup, class Meanwhile>
Outcome Run(const std::vector<std::string>& args, Setup setup, Meanwhile meanwhile) {
  int fds[2];
  if (pipe(fds) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    setup();
    std::ostringstream out, err;
    const int status = velorin_db::RunVelorinDb(args, out, err);
    const std::string said = out.str() + err.str();
    if (write(fds[1], said.data(), said.size()) < 0) _exit(99);
    _exit(status);
  }
  close(fds[1]);
  meanwhile();
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  close(fds[0]);
  int status = -1;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status), said};
}

template <class Setup>
Outcome Run(const std::vector<std::string>& args, Setup setup) {
  return Run(args, setup, [] {});
}

inline Outcome Run(const std::vector<std::string>& args) {
  return Run(args, [] {}, [] {});
}

}  // namespace velorin_db_child

#endif  // VELORIN_TESTS_ENGINE_VELORIN_DB_CHILD_H_
