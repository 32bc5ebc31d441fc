// The real addinVelorin.so in a host that is no Qt program: it loads, sets
// up its toolbar once across a reload, runs its command without a running
// word processor, and takes the toolkit application it made along when it
// is unloaded.

#include <gtest/gtest.h>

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

}  // namespace
