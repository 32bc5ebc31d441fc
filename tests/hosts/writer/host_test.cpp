// velorin-writer as a process of its own against a headless Writer, with a
// stand-in add-in: the toolbar made once across two starts, the button's
// command reaching the add-in's Velorin through the button's extension and
// the host's socket (also in a window opened later) while Writer's windows
// are disabled, the insertion through the running object, Writer working
// normally after the host stopped or was killed outright (and the button
// saying so plainly), the next start taking the button over, and a socket
// folder that others may enter refused.

#include <csignal>
#include <filesystem>
#include <thread>

#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/util/URL.hpp>
#include <gtest/gtest.h>

#include "hosts/writer/uno/press_socket.h"
#include "hosts/writer/uno/writer_toolbars.h"
#include "tests/hosts/writer/host_process.h"
#include "tests/hosts/writer/office_fixture.h"
#include "tests/hosts/writer/writer_probe.h"

namespace writer_test {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

std::string ToolbarFile() {
  return Office::Get().ProfileFolder() +
         "/user/config/soffice.cfg/modules/swriter/toolbar/custom_velorin.xml";
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++count;
  }
  return count;
}

Reference<css::frame::XFrame> FrameOf(const ScratchDocument& document) {
  return document.Model()->getCurrentController()->getFrame();
}

std::string Press(const Reference<css::frame::XFrame>& frame,
                  const std::string& command = "Velorin") {
  return PressButton(Office::Get().Connection().Context(), frame, command);
}

// A host answers the button (a command it does not know is enough to ask).
bool HostAnswers(const Reference<css::frame::XFrame>& frame) {
  return Press(frame, "Probe") == "unknown command";
}

bool Enabled(const Reference<css::frame::XFrame>& frame) {
  return Reference<css::awt::XWindow2>(frame->getContainerWindow(), UNO_QUERY_THROW)
      ->isEnabled();
}

class HostTest : public ::testing::Test {
 protected:
  std::string log_ = Office::Get().ScratchFolder() + "/addin.log";
  void SetUp() override { std::filesystem::remove(log_); }
  bool LogHas(const std::string& line) {
    return ReadFile(log_).find(line) != std::string::npos;
  }
  int VelorinToolbars() {
    auto& connection = Office::Get().Connection();
    writer::WriterToolbars toolbars(connection.Context(), connection.Desktop());
    int count = 0;
    for (const std::string& name : toolbars.Names()) count += name == "Velorin";
    return count;
  }
};

TEST_F(HostTest, ToolbarIsMadeOnceAcrossTwoHostStartsAndKeptInTheProfile) {
  ScratchDocument document("Dear Sir,");
  for (const char* made : {"made=yes", "made=no"}) {
    SCOPED_TRACE(made);
    std::filesystem::remove(log_);
    HostProcess host(log_);
    ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); })) << ReadFile(log_);
    EXPECT_TRUE(LogHas(std::string("wdAutoOpen register=0 ") + made)) << ReadFile(log_);
    EXPECT_EQ(host.Stop(SIGTERM), 0);
    EXPECT_TRUE(LogHas("wdAutoRemove"));
  }
  EXPECT_EQ(VelorinToolbars(), 1);
  // The first host installed the button's extension into the profile.
  bool installed = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(
           Office::Get().ProfileFolder() + "/user/uno_packages")) {
    installed = installed || entry.path().filename() == "velorin-button.oxt";
  }
  EXPECT_TRUE(installed);
  std::string file = ReadFile(ToolbarFile());
  EXPECT_EQ(Occurrences(file, "<toolbar:toolbaritem "), 1) << file;
  EXPECT_NE(file.find("xlink:href=\"vnd.velorin:Velorin\""), std::string::npos) << file;
  EXPECT_NE(file.find("toolbar:uiname=\"Velorin\""), std::string::npos) << file;
}

TEST_F(HostTest, ButtonReachesVelorinWithWritersWindowsDisabledMeanwhile) {
  ScratchDocument first("Dear Sir,");
  HostProcess host(log_);
  ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); }));
  // A window opened after the host started reaches the host too (through
  // the button's extension in that window).
  ScratchDocument later("Dear Madam,");
  SelectBody(later.Get(), 0, 0);
  Reference<css::frame::XFrame> frame = FrameOf(later);
  ASSERT_TRUE(WaitUntil([&] {
    Press(frame);
    return LogHas("Velorin documents=");
  }, std::chrono::seconds(20))) << ReadFile(log_);
  // The press returned at once; the add-in's window is open now.
  EXPECT_FALSE(Enabled(frame));
  EXPECT_FALSE(Enabled(FrameOf(first)));
  ASSERT_TRUE(WaitUntil([&] { return LogHas("Velorin inserted"); })) << ReadFile(log_);
  EXPECT_TRUE(WaitUntil([&] { return Enabled(frame) && Enabled(FrameOf(first)); }));
  EXPECT_EQ(later.Text(), "Acme B.V.\rDorpsstraat 12\rDear Madam,");
  EXPECT_EQ(host.Stop(SIGTERM), 0);
}

TEST_F(HostTest, WriterWorksNormallyAfterTheHostStopped) {
  ScratchDocument document("one two");
  Reference<css::frame::XFrame> frame = FrameOf(document);
  {
    HostProcess host(log_);
    ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); }));
    EXPECT_EQ(host.Stop(SIGTERM), 0);
  }
  // Writer's own commands still work in the window, and the button says
  // plainly that Velorin is not running.
  RunWriterCommand(Office::Get().Connection().Context(), frame, ".uno:SelectAll");
  EXPECT_EQ(SelectedText(document.Get()), "one two");
  EXPECT_EQ(Press(frame), kNotRunning);
  EXPECT_FALSE(LogHas("Velorin documents="));
}

TEST_F(HostTest, HostKilledOutrightLeavesWriterWorkingAndTheNextStartTakesTheButtonOver) {
  ScratchDocument document("one two");
  Reference<css::frame::XFrame> frame = FrameOf(document);
  std::string socket = writer::PressSocketPath(Office::Get().PipeName());
  {
    HostProcess host(log_);
    ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); })) << ReadFile(log_);
    ASSERT_TRUE(WaitUntil([&] { return HostAnswers(frame); }));
    EXPECT_EQ(host.Stop(SIGKILL), 128 + SIGKILL);
  }
  // The killed host left its socket file, and nothing in Writer.
  EXPECT_TRUE(std::filesystem::exists(socket));

  // Writer's own commands work in the same window.
  SelectBody(document.Get(), 0, 3);
  RunWriterCommand(Office::Get().Connection().Context(), frame, ".uno:Bold");
  EXPECT_FLOAT_EQ(BodyWeight(document.Get(), 0, 3), 150.f);
  EXPECT_FLOAT_EQ(BodyWeight(document.Get(), 3, 7), 100.f);
  RunWriterCommand(Office::Get().Connection().Context(), frame, ".uno:SelectAll");
  EXPECT_EQ(SelectedText(document.Get()), "one two");

  // The button says plainly, and at once, that Velorin is not running (in a
  // message box on the window, which headless Writer cancels by itself).
  std::filesystem::remove(Office::Get().ButtonLog());
  auto pressed = std::chrono::steady_clock::now();
  EXPECT_EQ(Press(frame), kNotRunning);
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(5));
  EXPECT_FALSE(LogHas("Velorin documents="));
  std::this_thread::sleep_for(std::chrono::seconds(1));  // the box comes later
  std::string buttonLog = ReadFile(Office::Get().ButtonLog());
  EXPECT_NE(buttonLog.find(std::string(kNotRunning) + ": the host does not listen"),
            std::string::npos) << buttonLog;
  EXPECT_EQ(buttonLog.find("message box"), std::string::npos) << buttonLog;

  // The next start takes the old socket's place and the same toolbar.
  std::filesystem::remove(log_);
  HostProcess host(log_);
  ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); })) << ReadFile(log_);
  EXPECT_TRUE(LogHas("wdAutoOpen register=0 made=no")) << ReadFile(log_);
  SelectBody(document.Get(), 0, 0);
  ASSERT_TRUE(WaitUntil([&] {
    Press(frame);
    return LogHas("Velorin documents=");
  }, std::chrono::seconds(20))) << ReadFile(log_);
  ASSERT_TRUE(WaitUntil([&] { return LogHas("Velorin inserted"); })) << ReadFile(log_);
  EXPECT_TRUE(WaitUntil([&] { return Enabled(frame); }));
  EXPECT_EQ(VelorinToolbars(), 1);
  EXPECT_EQ(host.Stop(SIGTERM), 0);
  EXPECT_FALSE(std::filesystem::exists(socket));
}

TEST_F(HostTest, ASocketFolderOthersMayEnterIsRefused) {
  ScratchDocument document("one two");
  Reference<css::frame::XFrame> frame = FrameOf(document);
  std::filesystem::path runtime = std::filesystem::path(Office::Get().ScratchFolder()) / "runtime";
  std::filesystem::create_directories(runtime / "velorin");
  std::filesystem::permissions(runtime / "velorin", std::filesystem::perms::owner_all |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::group_exec |
                                                        std::filesystem::perms::others_read |
                                                        std::filesystem::perms::others_exec);
  HostProcess host(log_, {}, {"XDG_RUNTIME_DIR=" + runtime.string()});
  std::optional<int> code = host.WaitForExit(std::chrono::seconds(60));
  ASSERT_TRUE(code.has_value()) << "the host did not refuse the folder";
  EXPECT_EQ(*code, 1);
  EXPECT_FALSE(std::filesystem::exists(runtime / "velorin" / ("writer-" + Office::Get().PipeName() + ".sock")));
  EXPECT_FALSE(LogHas("wdAutoOpen"));
  EXPECT_EQ(Press(frame), kNotRunning);
}

}  // namespace
}  // namespace writer_test
