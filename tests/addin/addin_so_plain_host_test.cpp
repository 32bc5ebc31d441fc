// The real addinVelorin.so in a host that is no Qt program: it loads, sets
// up its toolbar once across a reload, runs its command without a running
// word processor, and takes the toolkit application it made along when it
// is unloaded.

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "hosts/memory/recording_dispatcher.h"
#include "loaded_addin.h"

namespace {

using addin_test::LoadedAddin;

TEST(AddinSoPlainHostTest, LoadPressUnloadAndReloadWithoutASecondToolbar) {
  memory_host::RecordingDispatcher dispatcher;
  memory_host::InstallDispatcher(&dispatcher);
  for (int load = 0; load < 2; ++load) {
    LoadedAddin addin(ADDIN_LIBRARY);
    EXPECT_EQ(addin.autoOpen(1), 1);
    EXPECT_EQ(addin.velorin(), 1);  // no word processor running: silent
    EXPECT_EQ(addin.autoRemove(0), 1);
  }
  ASSERT_EQ(dispatcher.Toolbars().size(), 1u);
  EXPECT_EQ(dispatcher.Toolbars()[0].buttons.size(), 1u);
  memory_host::InstallDispatcher(nullptr);
}

// Without a display the toolkit cannot start; the host's process must go on
// (the toolkit would otherwise end it) and the reason reaches the terminal.
TEST(AddinSoPlainHostTest, NoDisplayEndsTheCommandButNotTheHost) {
  EXPECT_EXIT(
      {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
          ::unsetenv(name);
        }
#if defined(__SANITIZE_ADDRESS__)
        // The toolkit's libraries keep a small static allocation that only
        // a toolkit application frees; here none ever starts, and the
        // libraries are gone before the leak check runs.
        __lsan_disable();
#endif
        memory_host::RecordingDispatcher dispatcher;
        memory_host::InstallDispatcher(&dispatcher);
        int results = 0;
        {
          LoadedAddin addin(ADDIN_LIBRARY);
          results += addin.autoOpen(1);
          results += addin.velorin();
          results += addin.autoRemove(0);
        }
        memory_host::InstallDispatcher(nullptr);
        std::exit(results == 3 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "No display");
}

// A virtual X server for one test when Xvfb is installed (the toolkit's X
// platform is where an application that outlives the toolkit's data
// crashes; the offscreen one forgives it). Empty display without Xvfb.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // A descriptor far above those the server opens for itself.
      constexpr int kNumberFd = 200;
      ::close(fds[0]);
      if (::dup2(fds[1], kNumberFd) < 0) ::_exit(127);
      // -noreset: a server that resets when its last client goes would
      // write its number again, into a pipe nobody reads, and end.
      ::execlp("Xvfb", "Xvfb", "-displayfd", std::to_string(kNumberFd).c_str(), "-noreset",
               "-nolisten", "tcp", "-screen", "0", "640x480x24", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(fds[1]);
    char number[16] = {};
    const ssize_t n = pid_ > 0 ? ::read(fds[0], number, sizeof number - 1) : 0;
    // Kept open: the server writes its number again at times, and a pipe
    // without a reader would end it.
    numberPipe_ = fds[0];
    const std::string digits(number, n > 0 ? static_cast<size_t>(n) : 0);
    const size_t end = digits.find_first_not_of("0123456789");
    if (end != 0 && !digits.empty()) display_ = ":" + digits.substr(0, end);
  }
  ~VirtualDisplay() {
    if (numberPipe_ >= 0) ::close(numberPipe_);
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  const std::string& Name() const { return display_; }

 private:
  pid_t pid_ = -1;
  int numberPipe_ = -1;
  std::string display_;
};

// Many word processors end without unloading their add-ins: the library's
// state ends with the process, whether wdAutoRemove ran or not.
TEST(AddinSoPlainHostTest, TheProcessEndsCleanlyWithoutUnloadingTheLibrary) {
  VirtualDisplay display;
  for (bool removed : {true, false}) {
    SCOPED_TRACE(removed ? "after wdAutoRemove" : "without wdAutoRemove");
    EXPECT_EXIT(
        {
          if (!display.Name().empty()) {
            ::unsetenv("QT_QPA_PLATFORM");
            ::setenv("DISPLAY", display.Name().c_str(), 1);
          }
          static memory_host::RecordingDispatcher dispatcher;
          memory_host::InstallDispatcher(&dispatcher);
          void* library = ::dlopen(ADDIN_LIBRARY, RTLD_NOW);
          if (library == nullptr) std::exit(2);
          auto autoOpen = reinterpret_cast<int (*)(int)>(::dlsym(library, "wdAutoOpen"));
          auto velorin = reinterpret_cast<int (*)()>(::dlsym(library, "Velorin"));
          auto autoRemove = reinterpret_cast<int (*)(int)>(::dlsym(library, "wdAutoRemove"));
          int results = autoOpen(1) + velorin();
          if (removed) results += autoRemove(0);
          std::exit(results == (removed ? 3 : 2) ? 0 : 1);  // as returning from main
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
