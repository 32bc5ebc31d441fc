/*
 * Serves press commands over a Unix domain socket kept in a private per-user folder. Open checks
 * the folder, clears a stale socket file that nobody listens on, binds, records the file's device
 * and inode, and starts a thread running Serve. Serve waits on the listener and a wake pipe. Close
 * writes to that pipe, joins the thread, and removes the file only if it is still the one Open
 * made.
 */
#include "hosts/writer/uno/press_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace writer {
namespace {

// Each wait for more request bytes lasts at most this long, so a silent peer holds the single
// serving thread for no longer than that per read.
constexpr int kReadTimeoutMs = 2000;

std::runtime_error Failure(const std::string& text) {
  return std::runtime_error("Velorin's button socket: " + text);
}

std::string ErrnoText() { return std::strerror(errno); }

// The user's own folder that nobody else may enter (not a link).
void CheckPrivateFolder(const std::string& folder) {
  // lstat rather than stat, so a symbolic link to a folder is refused as not a folder.
  struct stat info {};
  if (lstat(folder.c_str(), &info) != 0) {
    throw Failure("cannot read the folder " + folder + ": " + ErrnoText());
  }
  if (!S_ISDIR(info.st_mode)) throw Failure(folder + " is not a folder; refused.");
  if (info.st_uid != geteuid()) {
    throw Failure("the folder " + folder + " belongs to another user; refused.");
  }
  // Any group or other permission bit refuses the folder; for example mode 0750 fails because 0750
  // & 077 is 050.
  if ((info.st_mode & 077) != 0) {
    throw Failure("the folder " + folder +
                  " may be entered by other users (its mode must be 0700); refused.");
  }
}

sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) throw Failure("the path " + path + " is too long.");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

// True when a process listens on the socket at `path`.
bool SomeoneListens(const std::string& path) {
  int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  sockaddr_un address = Address(path);
  bool listens =
      connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
      errno == EAGAIN;
  close(probe);
  return listens;
}

bool SafeName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  // Only letters, digits, '_', '-' and '.' pass, so the name cannot add a folder to the socket
  // path.
  return name != "." && name != "..";
}

}  // namespace

std::string PressSocketFolder() {
  std::string folder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    folder = std::string(runtime) + "/velorin";
  } else {
    folder = "/tmp/velorin-" + std::to_string(geteuid());
  }
  // An existing folder is accepted here and judged by CheckPrivateFolder instead, which refuses
  // one of another user or one with a wider mode.
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    throw Failure("cannot make the folder " + folder + ": " + ErrnoText());
  }
  CheckPrivateFolder(folder);
  return folder;
}

std::string PressSocketPath(const std::string& pipeName) {
  if (!SafeName(pipeName)) throw Failure("the pipe name \"" + pipeName + "\" cannot name a socket.");
  return PressSocketFolder() + "/writer-" + pipeName + ".sock";
}

PressSocket::PressSocket(std::string path, OnPress onPress)
    : path_(std::move(path)), onPress_(std::move(onPress)) {}

PressSocket::~PressSocket() { Close(); }

void PressSocket::Open() {
  std::string folder = path_.substr(0, path_.find_last_of('/'));
  CheckPrivateFolder(folder);
  sockaddr_un address = Address(path_);

  // A file left there: only a socket of our own that nobody listens on (a
  // killed host's) may be removed.
  struct stat info {};
  if (lstat(path_.c_str(), &info) == 0) {
    if (!S_ISSOCK(info.st_mode)) throw Failure(path_ + " is not a socket; refused.");
    if (info.st_uid != geteuid()) throw Failure(path_ + " belongs to another user; refused.");
    if (SomeoneListens(path_)) {
      throw std::runtime_error("Velorin is already running for this Writer (" + path_ + ").");
    }
    if (unlink(path_.c_str()) != 0 && errno != ENOENT) {
      throw Failure("cannot remove the old socket " + path_ + ": " + ErrnoText());
    }
  }

  listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) throw Failure("cannot make a socket: " + ErrnoText());
  int bound = bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
  // errno is saved at once because chmod below may change it before the error text is built.
  int bindError = errno;
  // Nobody else may connect (the folder keeps others out as well).
  if (bound == 0) chmod(path_.c_str(), 0600);
  if (bound != 0 || listen(listener_, 8) != 0) {
    std::string text = std::strerror(bound != 0 ? bindError : errno);
    if (bound == 0) unlink(path_.c_str());
    close(listener_);
    listener_ = -1;
    throw Failure("cannot listen on " + path_ + ": " + text);
  }
  // The identity recorded here lets Close tell this file apart from one that another host makes at
  // the same path later.
  if (lstat(path_.c_str(), &info) == 0) {
    device_ = info.st_dev;
    inode_ = info.st_ino;
  }
  if (pipe2(wake_, O_CLOEXEC) != 0) {
    close(listener_);
    listener_ = -1;
    unlink(path_.c_str());
    throw Failure("cannot make a pipe: " + ErrnoText());
  }
  // Started last, after every step that can throw, so a failed Open leaves no thread to join.
  thread_ = std::thread([this] { Serve(); });
}

void PressSocket::Close() {
  if (thread_.joinable()) {
    char byte = 1;
    ssize_t ignored = write(wake_[1], &byte, 1);
    (void)ignored;
    thread_.join();
  }
  if (listener_ >= 0) {
    // Only our own file: another host may have taken the path over since.
    struct stat info {};
    if (lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_) {
      unlink(path_.c_str());
    }
    close(listener_);
    listener_ = -1;
  }
  // Each end is reset to -1, so a second Close, such as the destructor's after an explicit one,
  // closes nothing twice.
  for (int& end : wake_) {
    if (end >= 0) close(end);
    end = -1;
  }
}

void PressSocket::Serve() {
  for (;;) {
    pollfd waits[2] = {{listener_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (poll(waits, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (waits[1].revents != 0) return;
    if ((waits[0].revents & POLLIN) == 0) continue;
    int peer = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) continue;
    Answer(peer);
    close(peer);
  }
}

void PressSocket::Answer(int peer) {
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
      credentials.uid != geteuid()) {
    return;  // Another user's process: no answer at all.
  }
  std::string line;
  char buffer[256];
  // Reads until a newline arrives or 1024 bytes are collected; a timeout, end of stream or read
  // error ends the call with no reply.
  while (line.find('\n') == std::string::npos && line.size() < 1024) {
    pollfd wait{peer, POLLIN, 0};
    if (poll(&wait, 1, kReadTimeoutMs) <= 0) return;
    ssize_t got = read(peer, buffer, sizeof buffer);
    if (got <= 0) return;
    line.append(buffer, static_cast<size_t>(got));
  }
  // Without a newline the whole buffer counts as the line. Example: "press Velorin\r\n" becomes
  // "press Velorin", then the command "Velorin".
  line = line.substr(0, line.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const std::string verb = "press ";
  std::string reply = "unknown\n";
  if (line.rfind(verb, 0) == 0) {
    std::string command = line.substr(verb.size());
    bool known = false;
    try {
      known = onPress_(command);
    } catch (...) {
    }
    if (known) reply = "ok\n";
  }
  // MSG_NOSIGNAL keeps a peer that has already closed from raising SIGPIPE in the host.
  ssize_t ignored = send(peer, reply.data(), reply.size(), MSG_NOSIGNAL);
  (void)ignored;
}

}  // namespace writer
