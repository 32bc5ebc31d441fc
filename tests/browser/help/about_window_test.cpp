// The about window: its texts in both languages, Escape, and the link to
// the user guide that the installation ships.

#include <QLabel>
#include <QTest>

#include "browser/help/about_window.h"
#include "tests/browser/editors/window_test_fixture.h"

namespace browser_test {
namespace {

using browser::TfrmHelp;

TEST_F(WindowTest, AboutShowsProductVersionAndTheLinkInTheInstallationsLanguage) {
  for (int language : {kDutch, kEnglish}) {
    state_.language = language;
    browser::WindowContext context{state_, {}};
    TfrmHelp window(context, QUrl("file:///guide.html"), {});
    EXPECT_EQ(window.RzLabel1->text(), "Velorin v2006.5.21");
    EXPECT_FALSE(window.RzLabel3->isVisibleTo(&window));
    EXPECT_EQ(window.RzURLLabel1->text(), language == kDutch
                                              ? "Voor meer informatie ga naar"
                                              : "See our website for more information");
    EXPECT_TRUE(window.RzURLLabel1->font().underline());
    EXPECT_EQ(window.windowTitle(), "Info");
  }
}

TEST_F(WindowTest, AboutClosesOnEscapeWithoutOpeningAnything) {
  int opened = 0;
  Then<TfrmHelp>([](TfrmHelp& window) { QTest::keyClick(&window, Qt::Key_Escape); });
  browser::ShowAbout(Context(), [&opened](const QUrl&) { return ++opened > 0; });
  EXPECT_EQ(opened, 0);
}

TEST_F(WindowTest, AboutLinkOpensTheShippedUserGuideThenCloses) {
  state_.programFolder = "/opt/velorin/";
  std::vector<QUrl> opened;
  Then<TfrmHelp>([](TfrmHelp& window) {
    QTest::mouseClick(window.RzURLLabel1, Qt::LeftButton);
  });
  browser::ShowAbout(Context(), [&opened](const QUrl& url) {
    opened.push_back(url);
    return true;
  });
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl("file:///opt/velorin/doc/user-guide.html"));
}

// Without a web browser the link says so and where the guide lies, in the
// installation's language.
TEST_F(WindowTest, AboutLinkWithoutABrowserShowsWhereTheGuideIs) {
  for (int language : {kEnglish, kDutch}) {
    SCOPED_TRACE(language);
    state_.language = language;
    state_.programFolder = "/opt/velorin/";
    dialogs_.ClearCalls();
    Then<TfrmHelp>([](TfrmHelp& window) {
      QTest::mouseClick(window.RzURLLabel1, Qt::LeftButton);
    });
    browser::ShowAbout(Context(), [](const QUrl&) { return false; });
    ASSERT_EQ(dialogs_.calls().size(), 1u);
    EXPECT_EQ(dialogs_.calls()[0].caption, "Velorin");
    const std::string& text = dialogs_.calls()[0].text;
    EXPECT_NE(text.find("/opt/velorin/doc/user-guide.html"), std::string::npos) << text;
    EXPECT_NE(text.find(language == kDutch ? "webbrowser" : "web browser"), std::string::npos)
        << text;
  }
}

// The guide the link opens is part of the sources and of the build.
TEST(UserGuide, IsShippedBesideThePrograms) {
  for (const char* file : {VELORIN_SOURCE_DIR "/doc/user-guide.html",
                           VELORIN_BINARY_DIR "/bin/doc/user-guide.html"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
  }
}

}  // namespace
}  // namespace browser_test
