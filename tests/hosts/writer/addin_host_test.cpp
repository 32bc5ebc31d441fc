// velorin-writer with the real addinVelorin.so against a headless Writer
// whose profile has no Velorin toolbar yet: wdAutoOpen makes the toolbar
// through the host's dispatcher once, and not again at later starts; the
// button runs Velorin, whose window is modal over Writer's windows until the
// host is stopped, which gives Writer back in working order; a host killed
// outright leaves Writer working, and the next start answers the button.

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/util/URL.hpp>
#include <gtest/gtest.h>

#include "hosts/writer/uno/writer_toolbars.h"
#include "tests/hosts/writer/host_process.h"
#include "tests/hosts/writer/office_fixture.h"
#include "tests/hosts/writer/writer_probe.h"

namespace writer_test {
namespace {

namespace fs = std::filesystem;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

int VelorinToolbars() {
  auto& connection = Office::Get().Connection();
  writer::WriterToolbars toolbars(connection.Context(), connection.Desktop());
  int count = 0;
  for (const std::string& name : toolbars.Names()) count += name == "Velorin";
  return count;
}

// A host answers the button's extension in this frame (asked with a command
// the add-in does not have, so that nothing opens).
bool ButtonAnswered(const Reference<css::frame::XFrame>& frame) {
  return PressButton(Office::Get().Connection().Context(), frame, "Probe") == "unknown command";
}

bool Enabled(const Reference<css::frame::XFrame>& frame) {
  return Reference<css::awt::XWindow2>(frame->getContainerWindow(), UNO_QUERY_THROW)
      ->isEnabled();
}

TEST(AddinHostTest, ToolbarOnceAcrossTwoStartsAndTheButtonOpensTheModalWindow) {
  // An installation folder: the add-in writes its settings and database
  // beside itself.
  fs::path install = fs::path(Office::Get().ScratchFolder()) / "install";
  fs::create_directories(install);
  fs::copy_file(VELORIN_ADDIN, install / "addinVelorin.so", fs::copy_options::overwrite_existing);
  std::vector<std::string> addin = {"--addin", (install / "addinVelorin.so").string()};
  std::string log = Office::Get().ScratchFolder() + "/unused.log";

  ScratchDocument letter("Dear Sir,");
  Reference<css::frame::XFrame> frame = letter.Model()->getCurrentController()->getFrame();
  ASSERT_EQ(VelorinToolbars(), 0);
  {
    HostProcess host(log, addin);
    ASSERT_TRUE(WaitUntil([&] { return ButtonAnswered(frame); }));
    EXPECT_EQ(VelorinToolbars(), 1);

    // The press returns at once; the add-in's start-up and window follow,
    // and Writer's windows take no input meanwhile.
    auto helper = css::frame::DispatchHelper::create(Office::Get().Connection().Context());
    helper->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW),
                            "vnd.velorin:Velorin", "", 0, {});
    EXPECT_TRUE(WaitUntil([&] { return !Enabled(frame); }));
    EXPECT_TRUE(WaitUntil([&] { return fs::exists(install / "system01.ini"); }));

    // Stopped while its window is open: the window closes, Writer's windows
    // come back and the button says that Velorin is not running.
    EXPECT_EQ(host.Stop(SIGTERM), 0);
    EXPECT_TRUE(Enabled(frame));
    EXPECT_FALSE(ButtonAnswered(frame));
    EXPECT_EQ(PressButton(Office::Get().Connection().Context(), frame), kNotRunning);
  }
  {
    HostProcess host(log, addin);
    ASSERT_TRUE(WaitUntil([&] { return ButtonAnswered(frame); }));
    EXPECT_EQ(VelorinToolbars(), 1);
    // Killed outright: Writer's own commands keep working in the window,
    // and the button says plainly that Velorin is not running.
    EXPECT_EQ(host.Stop(SIGKILL), 128 + SIGKILL);
  }
  RunWriterCommand(Office::Get().Connection().Context(), frame, ".uno:SelectAll");
  EXPECT_EQ(SelectedText(letter.Get()), "Dear Sir,");
  RunWriterCommand(Office::Get().Connection().Context(), frame, ".uno:Bold");
  EXPECT_FLOAT_EQ(BodyWeight(letter.Get(), 0, 9), 150.f);
  EXPECT_FALSE(ButtonAnswered(frame));
  EXPECT_EQ(PressButton(Office::Get().Connection().Context(), frame), kNotRunning);
  EXPECT_TRUE(Enabled(frame));
  {
    // The next start takes the same toolbar and button over.
    HostProcess host(log, addin);
    ASSERT_TRUE(WaitUntil([&] { return ButtonAnswered(frame); }));
    EXPECT_EQ(VelorinToolbars(), 1);
    EXPECT_EQ(host.Stop(SIGTERM), 0);
  }
  std::string file = ReadProfileFile("custom_velorin.xml");
  EXPECT_NE(file.find("toolbar:uiname=\"Velorin\""), std::string::npos) << file;
  size_t first = file.find("<toolbar:toolbaritem ");
  ASSERT_NE(first, std::string::npos) << file;
  EXPECT_EQ(file.find("<toolbar:toolbaritem ", first + 1), std::string::npos) << file;
  EXPECT_NE(file.find("toolbar:text=\"Velorin\""), std::string::npos) << file;
}

// Lays out BUILD/install from BUILD/bin and BUILD/lib with the start script,
// as ./scripts/run does after a build (without a display it starts nothing).
int RunStartScript(const fs::path& build) {
  std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY bash '" VELORIN_SOURCE_DIR
                        "/scripts/start' '" + build.string() + "' >/dev/null 2>&1";
  return std::system(command.c_str());
}

void PutFile(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

TEST(AddinHostTest, StartScriptRunWhileAHostRunsLeavesThatHostWorking) {
  fs::path build = fs::path(Office::Get().ScratchFolder()) / "start-build";
  PutFile(VELORIN_WRITER_HOST, build / "bin" / "velorin-writer");
  PutFile(VELORIN_ADDIN, build / "lib" / "addinVelorin.so");
  ASSERT_EQ(RunStartScript(build), 0);
  fs::path installed = build / "install" / "addinVelorin.so";
  ASSERT_TRUE(fs::exists(installed));

  ScratchDocument letter("Dear Sir,");
  Reference<css::frame::XFrame> frame = letter.Model()->getCurrentController()->getFrame();
  HostProcess host(Office::Get().ScratchFolder() + "/unused.log", {"--addin", installed.string()});
  ASSERT_TRUE(WaitUntil([&] { return ButtonAnswered(frame); }));

  // A new build of another library, laid out twice while the host runs.
  PutFile(VELORIN_OTHER_LIBRARY, build / "lib" / "addinVelorin.so");
  EXPECT_EQ(RunStartScript(build), 0);
  EXPECT_EQ(RunStartScript(build), 0);
  EXPECT_EQ(ReadFile(installed.string()), ReadFile(VELORIN_OTHER_LIBRARY));

  // The host still runs the add-in it loaded: the press opens its window.
  auto helper = css::frame::DispatchHelper::create(Office::Get().Connection().Context());
  helper->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW),
                          "vnd.velorin:Velorin", "", 0, {});
  EXPECT_TRUE(WaitUntil([&] { return !Enabled(frame); }));
  EXPECT_FALSE(host.WaitForExit(std::chrono::milliseconds(0)).has_value());
  EXPECT_EQ(host.Stop(SIGTERM), 0);
  EXPECT_TRUE(Enabled(frame));
}

}  // namespace
}  // namespace writer_test
