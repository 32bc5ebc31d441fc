// The real addinVelorin.so in a host that is no Qt program: it loads, sets
// up its toolbar once across a reload, runs its command without a running
// word processor, and takes the toolkit application it made along when it
// is unloaded.

#include <gtest/gtest.h>

#include <cstdlib>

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

}  // namespace
