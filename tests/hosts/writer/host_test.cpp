// velorin-writer as a process of its own against a headless Writer, with a
// stand-in add-in: the toolbar made once across two starts, the button's
// command reaching the add-in's Velorin (also in a window opened later) while
// Writer's windows are disabled, the insertion through the running object,
// and Writer working normally after the host stopped.

#include <csignal>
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

void PressButton(const Reference<css::frame::XFrame>& frame) {
  auto helper = css::frame::DispatchHelper::create(Office::Get().Connection().Context());
  helper->executeDispatch(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW),
                          "vnd.velorin:Velorin", "", 0, {});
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
  std::string file = ReadFile(ToolbarFile());
  EXPECT_EQ(Occurrences(file, "<toolbar:toolbaritem "), 1) << file;
  EXPECT_NE(file.find("xlink:href=\"vnd.velorin:Velorin\""), std::string::npos) << file;
  EXPECT_NE(file.find("toolbar:uiname=\"Velorin\""), std::string::npos) << file;
}

TEST_F(HostTest, ButtonReachesVelorinWithWritersWindowsDisabledMeanwhile) {
  ScratchDocument first("Dear Sir,");
  HostProcess host(log_);
  ASSERT_TRUE(WaitUntil([&] { return LogHas("wdAutoOpen"); }));
  // A window opened after the host started is intercepted too.
  ScratchDocument later("Dear Madam,");
  SelectBody(later.Get(), 0, 0);
  Reference<css::frame::XFrame> frame = FrameOf(later);
  ASSERT_TRUE(WaitUntil([&] {
    PressButton(frame);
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
  // Writer's own commands still work in the window, and nothing answers the
  // button's command any more (Writer greys it out).
  auto helper = css::frame::DispatchHelper::create(Office::Get().Connection().Context());
  EXPECT_NO_THROW(helper->executeDispatch(
      Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW), ".uno:SelectAll", "",
      0, {}));
  css::util::URL url;
  url.Complete = "vnd.velorin:Velorin";
  url.Protocol = "vnd.velorin:";
  url.Path = "Velorin";
  EXPECT_FALSE(Reference<css::frame::XDispatchProvider>(frame, UNO_QUERY_THROW)
                   ->queryDispatch(url, "", 0)
                   .is());
}

}  // namespace
}  // namespace writer_test
