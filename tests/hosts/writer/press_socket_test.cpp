// The host's press socket without Writer: its folder must be the user's own
// with mode 0700, a file in the socket's place is taken over only when it is
// a socket of the user's own that nobody listens on (a killed host's), a
// host that still listens keeps it, and only peers of the same user are
// answered.

#include "hosts/writer/uno/press_socket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace writer_test {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kOtherUser = 65534;  // nobody

// address is zeroed first and strncpy copies at most one byte less than sun_path, so the path
// stays NUL-terminated; a longer path is cut off.
sockaddr_un Address(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  return address;
}

// What a press gets back ("" when the host hangs up without an answer).
std::string Send(const std::string& path, const std::string& line) {
  int peer = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = Address(path);
  // A refused connection returns "(no connection)", which the tests tell apart from "" (the host
  // accepted but hung up).
  if (connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(peer);
    return "(no connection)";
  }
  // MSG_NOSIGNAL keeps a host that already closed from ending the test process with SIGPIPE.
  send(peer, line.data(), line.size(), MSG_NOSIGNAL);
  std::string reply;
  char buffer[64];
  ssize_t got;
  while ((got = read(peer, buffer, sizeof buffer)) > 0) reply.append(buffer, got);
  close(peer);
  return reply;
}

// A socket file left as a killed host leaves it: bound, never unlinked.
void LeaveStaleSocket(const std::string& path) {
  // Binding creates the socket file; closing without listen or unlink leaves a file nobody answers
  // on.
  int stale = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = Address(path);
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(stale);
}

// Each test gets its own XDG_RUNTIME_DIR in a fresh temporary folder, and TearDown puts the old
// value back, or unsets it when it was unset.
class PressSocketTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/velorin-press-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    runtime_ = folder;
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    if (old != nullptr) oldRuntime_ = old;
    setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
  }
  void TearDown() override {
    if (oldRuntime_.empty()) {
      unsetenv("XDG_RUNTIME_DIR");
    } else {
      setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
    }
    std::error_code ignored;
    fs::remove_all(runtime_, ignored);
  }

  // Records each command it is handed, under mutex_ as Pressed reads it, and accepts only
  // "Velorin": the tests expect "ok\n" for that and "unknown\n" otherwise.
  writer::PressSocket::OnPress Recorder() {
    return [this](const std::string& command) {
      std::lock_guard<std::mutex> lock(mutex_);
      pressed_.push_back(command);
      return command == "Velorin";
    };
  }
  std::vector<std::string> Pressed() {
    std::lock_guard<std::mutex> lock(mutex_);
    return pressed_;
  }

  std::string runtime_;
  std::string oldRuntime_;
  std::mutex mutex_;
  std::vector<std::string> pressed_;
};

TEST_F(PressSocketTest, PathIsPerWriterInAPrivateFolderUnderTheRuntimeFolder) {
  std::string path = writer::PressSocketPath("velorin");
  EXPECT_EQ(path, runtime_ + "/velorin/writer-velorin.sock");
  struct stat info {};
  ASSERT_EQ(lstat((runtime_ + "/velorin").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(info.st_uid, geteuid());
  // A name that would leave the folder, and the empty name, both throw.
  EXPECT_THROW(writer::PressSocketPath("../x"), std::runtime_error);
  EXPECT_THROW(writer::PressSocketPath(""), std::runtime_error);
}

TEST_F(PressSocketTest, WithoutARuntimeFolderATmpFolderOfTheUsersOwn) {
  unsetenv("XDG_RUNTIME_DIR");
  std::string folder = writer::PressSocketFolder();
  EXPECT_EQ(folder, "/tmp/velorin-" + std::to_string(geteuid()));
}

TEST_F(PressSocketTest, AFolderOthersMayEnterIsRefused) {
  fs::create_directories(runtime_ + "/velorin");
  // Mode 0755 lets others enter: both the folder lookup and Open throw, Open creates no socket
  // file, and back at 0700 the folder is accepted.
  chmod((runtime_ + "/velorin").c_str(), 0755);
  EXPECT_THROW(writer::PressSocketFolder(), std::runtime_error);
  writer::PressSocket presses(runtime_ + "/velorin/writer-x.sock", Recorder());
  EXPECT_THROW(presses.Open(), std::runtime_error);
  EXPECT_FALSE(fs::exists(runtime_ + "/velorin/writer-x.sock"));
  chmod((runtime_ + "/velorin").c_str(), 0700);
  EXPECT_NO_THROW(writer::PressSocketFolder());
}

TEST_F(PressSocketTest, ALinkInPlaceOfTheFolderIsRefused) {
  fs::create_directories(runtime_ + "/elsewhere");
  chmod((runtime_ + "/elsewhere").c_str(), 0700);
  // The link points at a folder that would itself pass (0700, own user), so the link alone is what
  // gets refused.
  fs::create_directory_symlink(runtime_ + "/elsewhere", runtime_ + "/velorin");
  EXPECT_THROW(writer::PressSocketFolder(), std::runtime_error);
}

TEST_F(PressSocketTest, AFolderOfAnotherUserIsRefused) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a folder away";
  fs::create_directories(runtime_ + "/velorin");
  chmod((runtime_ + "/velorin").c_str(), 0700);
  ASSERT_EQ(chown((runtime_ + "/velorin").c_str(), kOtherUser, kOtherUser), 0);
  EXPECT_THROW(writer::PressSocketFolder(), std::runtime_error);
}

TEST_F(PressSocketTest, PressesAreAnsweredAndHandedOnAndTheFileGoesAtClose) {
  std::string path = writer::PressSocketPath("w1");
  {
    writer::PressSocket presses(path, Recorder());
    presses.Open();
    struct stat info {};
    ASSERT_EQ(lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISSOCK(info.st_mode));
    // The socket file has no permission bits for group or others.
    EXPECT_EQ(info.st_mode & 077, 0u);
    EXPECT_EQ(Send(path, "press Velorin\n"), "ok\n");
    // "press Other" reaches the callback and is recorded though answered "unknown"; "hello" is no
    // press and never reaches it, as Pressed shows.
    EXPECT_EQ(Send(path, "press Other\n"), "unknown\n");
    EXPECT_EQ(Send(path, "hello\n"), "unknown\n");
    EXPECT_EQ(Pressed(), (std::vector<std::string>{"Velorin", "Other"}));
  }
  // Destroying the PressSocket at the end of the block removed the file.
  EXPECT_FALSE(fs::exists(path));
}

TEST_F(PressSocketTest, AKilledHostsSocketIsTakenOver) {
  std::string path = writer::PressSocketPath("w2");
  LeaveStaleSocket(path);
  ASSERT_TRUE(fs::exists(path));
  writer::PressSocket presses(path, Recorder());
  ASSERT_NO_THROW(presses.Open());
  EXPECT_EQ(Send(path, "press Velorin\n"), "ok\n");
}

TEST_F(PressSocketTest, AHostThatStillListensKeepsItsSocket) {
  std::string path = writer::PressSocketPath("w3");
  writer::PressSocket first(path, Recorder());
  // The first host listens, so the second's Open must fail with "already running" and leave the
  // file; the Send after the block shows the first still answers.
  first.Open();
  {
    writer::PressSocket second(path, Recorder());
    try {
      second.Open();
      ADD_FAILURE() << "a second host took the socket";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("already running"), std::string::npos)
          << error.what();
    }
  }
  EXPECT_EQ(Send(path, "press Velorin\n"), "ok\n");
}

TEST_F(PressSocketTest, AFileThatIsNoSocketIsLeftAlone) {
  std::string path = writer::PressSocketPath("w4");
  // A regular file in the socket's place: Open throws and the file stays.
  std::ofstream(path) << "mine";
  writer::PressSocket presses(path, Recorder());
  EXPECT_THROW(presses.Open(), std::runtime_error);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(PressSocketTest, ASocketOfAnotherUserIsRefusedAndKept) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a socket away";
  std::string path = writer::PressSocketPath("w5");
  LeaveStaleSocket(path);
  // lchown changes the socket file itself, not what a link would point to.
  ASSERT_EQ(lchown(path.c_str(), kOtherUser, kOtherUser), 0);
  writer::PressSocket presses(path, Recorder());
  EXPECT_THROW(presses.Open(), std::runtime_error);
  EXPECT_TRUE(fs::exists(path));
}

TEST_F(PressSocketTest, APeerOfAnotherUserGetsNoAnswer) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  std::string path = writer::PressSocketPath("w6");
  writer::PressSocket presses(path, Recorder());
  presses.Open();
  // Let the other user reach the socket at all (the folder and the socket
  // keep everybody else out).
  chmod(runtime_.c_str(), 0711);
  // Mode 0711 lets the other user pass through both folders without listing them, and 0666 lets it
  // connect to the socket.
  chmod((runtime_ + "/velorin").c_str(), 0711);
  chmod(path.c_str(), 0666);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, since once setuid has dropped root setgid could no longer change it;
    // _exit ends the child without atexit handlers or static destructors, which belong to the
    // parent's test run.
    if (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0) _exit(3);
    std::string reply = Send(path, "press Velorin\n");
    _exit(reply.empty() ? 0 : reply == "(no connection)" ? 2 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: answered, 2: no connection, 3: no user change";
  // The other user's press never reached the callback, and the host still answers its own user
  // afterwards.
  EXPECT_TRUE(Pressed().empty());
  EXPECT_EQ(Send(path, "press Velorin\n"), "ok\n");
}

}  // namespace
}  // namespace writer_test
