/*
 * Runs a test peer in a forked child and talks to it over two pipes with length-prefixed messages.
 * The constructor forks; the child closes inherited descriptors, runs `setup` to get a handler,
 * reports "ready" or a described exception, then answers one command at a time until "quit" or a
 * closed pipe. The parent drives it with Ask, or with Send plus Answer, and ends it with Finish
 * (orderly quit) or Kill (SIGKILL). Both reap the child and set pid_ to -1, so the destructor's
 * Finish does nothing afterwards.
 */
#include "peer_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <stdexcept>

#include "engine/errors/engine_error.h"

namespace lock_test {
namespace {

// Loops over partial writes and retries on EINTR. Any error, such as EPIPE from a reader that has
// gone (SIGPIPE is ignored), gives false.
bool WriteAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// A read of zero bytes means the writer closed its end; this gives false, which Answer reports as
// "gone".
bool ReadAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Messages are a 32-bit length and the bytes.
bool SendMessage(int fd, const std::string& text) {
  uint32_t size = static_cast<uint32_t>(text.size());
  return WriteAll(fd, &size, sizeof size) && WriteAll(fd, text.data(), text.size());
}

bool ReceiveMessage(int fd, std::string* text) {
  uint32_t size = 0;
  if (!ReadAll(fd, &size, sizeof size)) return false;
  text->assign(size, '\0');
  // An empty message is complete after its length, so no read follows.
  return size == 0 || ReadAll(fd, text->data(), size);
}

std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const engine::EngineError& error) {
    return "E" + std::to_string(error.number()) + "|" + error.detail();
  } catch (const std::exception& error) {
    return std::string("X|") + error.what();
  } catch (...) {
    return "X|unknown";
  }
}

[[noreturn]] void RunChild(int in, int out,
                           const std::function<PeerProcess::Handler()>& setup) {
  // Descriptors 0 to 2 stay open.
  for (int fd = 3; fd < 4096; ++fd) {
    if (fd != in && fd != out) close(fd);
  }
  int status = 0;
  {
    PeerProcess::Handler handler;
    try {
      handler = setup();
    } catch (...) {
      SendMessage(out, Describe(std::current_exception()));
      // Exit status 2 means setup failed, 3 means an answer could not be sent, and 0 is a normal
      // end.
      _exit(2);
    }
    SendMessage(out, "ready");
    std::string command;
    // Ends on "quit", or when the parent closes its pipe and the read fails.
    while (ReceiveMessage(in, &command) && command != "quit") {
      std::string answer;
      try {
        answer = handler(command);
      } catch (...) {
        answer = Describe(std::current_exception());
      }
      if (!SendMessage(out, answer)) {
        status = 3;
        break;
      }
    }
  }  // the handler and whatever it owns (engines, tables) end here
  _exit(status);
}

}  // namespace

PeerProcess::PeerProcess(std::function<Handler()> setup) {
  signal(SIGPIPE, SIG_IGN);  // a child that died shows as "gone", not a kill
  int down[2], up[2];
  if (pipe(down) != 0 || pipe(up) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  // RunChild never returns, so only the parent gets past this block.
  if (pid_ == 0) {
    close(down[1]);
    close(up[0]);
    RunChild(down[0], up[1], setup);
  }
  // The parent closes the child's pipe ends. Once the child exits, no writer is left on `up`, so
  // reads see end-of-file rather than blocking.
  close(down[0]);
  close(up[1]);
  to_child_ = down[1];
  from_child_ = up[0];
  // Setup errors arrive here as the first message, or as "gone" if the child died before writing.
  std::string ready = Answer();
  if (ready != "ready") throw std::runtime_error("peer did not start: " + ready);
}

PeerProcess::~PeerProcess() { Finish(); }

std::string PeerProcess::Ask(const std::string& command) {
  Send(command);
  return Answer();
}

void PeerProcess::Send(const std::string& command) {
  SendMessage(to_child_, command);
}

bool PeerProcess::HasAnswer(int wait_ms) {
  struct pollfd p = {from_child_, POLLIN, 0};
  int rc;
  do {
    // A hung-up pipe also makes poll report readiness, so a dead child gives "gone" from Answer,
    // not "timeout".
    rc = poll(&p, 1, wait_ms);
  } while (rc < 0 && errno == EINTR);
  return rc > 0;
}

std::string PeerProcess::Answer(int timeout_ms) {
  if (!HasAnswer(timeout_ms)) return "timeout";
  std::string answer;
  if (!ReceiveMessage(from_child_, &answer)) return "gone";
  return answer;
}

int PeerProcess::Finish() {
  if (pid_ <= 0) return -1;
  // Closing the pipe after "quit" also ends the child's loop if the quit message itself could not
  // be delivered.
  SendMessage(to_child_, "quit");
  close(to_child_);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  close(from_child_);
  pid_ = -1;
  // A child ended by a signal, or one already reaped, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void PeerProcess::Kill() {
  if (pid_ <= 0) return;
  // The child gets no chance to close files or destroy its engine; whatever it left in shared
  // files stays as it was.
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  close(to_child_);
  close(from_child_);
  pid_ = -1;
}

}  // namespace lock_test
