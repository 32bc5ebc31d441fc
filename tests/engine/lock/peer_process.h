// Another workstation for the tests: a forked process that owns its own
// engine and answers commands, one at a time.
//
// The child closes every descriptor it inherited except its pipes, so the
// parent's open tables (and their byte-range locks, which belong to the
// open file, not to the descriptor) stay the parent's alone.

#ifndef VELORIN_TESTS_ENGINE_LOCK_PEER_PROCESS_H_
#define VELORIN_TESTS_ENGINE_LOCK_PEER_PROCESS_H_

#include <sys/types.h>

#include <functional>
#include <string>

namespace lock_test {

class PeerProcess {
 public:
  // Answers one command; an EngineError it throws comes back as
  // "E<number>|<detail>", any other exception as "X|<what>".
  using Handler = std::function<std::string(const std::string&)>;

  // Forks; `setup` runs in the child (after the fork) and returns the handler.
  explicit PeerProcess(std::function<Handler()> setup);
  // Ends the child (it closes what it has open) and waits for it.
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // Sends a command and waits for its answer.
  std::string Ask(const std::string& command);
  // Sends a command without waiting; Answer collects the answer.
  void Send(const std::string& command);
  // The next answer; "timeout" when none came within `timeout_ms`.
  std::string Answer(int timeout_ms = 60000);
  // True when an answer is waiting (or comes within `wait_ms`).
  bool HasAnswer(int wait_ms = 0);

  // Ends the child and returns its exit status.
  int Finish();
  // Kills the child with SIGKILL, wherever it is, and waits for it.
  void Kill();

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
};

}  // namespace lock_test

#endif  // VELORIN_TESTS_ENGINE_LOCK_PEER_PROCESS_H_
