// The host's end of the Velorin button: a Unix domain socket on which the
// button's protocol handler inside Writer (hosts/writer/extension/) hands
// over every press. One socket per user and per Writer (its pipe name), in
// a folder only the user may enter: $XDG_RUNTIME_DIR/velorin when that is
// set, else /tmp/velorin-<uid>. Only peers of the host's own user are
// served. Each press is answered at once, on the socket's own thread:
//   "press <command>\n" -> "ok\n" (handed on) or "unknown\n"
// A host killed without closing leaves its socket file behind; the next
// host removes it, but only after making sure that nobody listens on it.

#ifndef VELORIN_HOSTS_WRITER_UNO_PRESS_SOCKET_H_
#define VELORIN_HOSTS_WRITER_UNO_PRESS_SOCKET_H_

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace writer {

// The folder of the sockets, made (mode 0700) when missing. Throws
// std::runtime_error with a text for the user when it exists but is not a
// folder of the user's own that nobody else may enter.
std::string PressSocketFolder();
// The socket of the Writer listening on `pipeName`, in PressSocketFolder().
std::string PressSocketPath(const std::string& pipeName);

class PressSocket {
 public:
  // `onPress` receives a command ("Velorin") on the socket's thread and
  // returns at once whether the command is known.
  using OnPress = std::function<bool(const std::string& command)>;

  PressSocket(std::string path, OnPress onPress);
  ~PressSocket();
  PressSocket(const PressSocket&) = delete;
  PressSocket& operator=(const PressSocket&) = delete;

  // Listens. Throws std::runtime_error with a text for the user when the
  // folder is unsafe, the path is taken by something of another user or by
  // a host that still listens, or the socket cannot be made.
  void Open();
  // Stops listening and removes the socket file (when it is still ours).
  void Close();
  const std::string& Path() const { return path_; }

 private:
  void Serve();
  void Answer(int peer);

  std::string path_;
  OnPress onPress_;
  int listener_ = -1;
  int wake_[2] = {-1, -1};
  dev_t device_ = 0;
  ino_t inode_ = 0;
  std::thread thread_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_PRESS_SOCKET_H_
