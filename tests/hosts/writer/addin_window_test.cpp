// The host, the real add-in and its address-book window in this process,
// against a headless Writer: when Writer refuses the insertion (the cursor in
// a protected section), Select shows Writer's text in a message box over the
// window, the window stays open and the letter is untouched.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <filesystem>
#include <gtest/gtest.h>

#include "bench/hosts/writer/host_driver.h"
#include "bench/hosts/writer/sample_database.h"
#include "hosts/writer/uno/write_protection.h"
#include "tests/hosts/writer/office_fixture.h"
#include "tests/hosts/writer/writer_probe.h"

namespace writer_test {
namespace {

namespace fs = std::filesystem;
using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// Answers the first message box, remembering its text, and then closes the
// window it stood over, as a user would after reading it.
class MessageAnswerer : public QObject {
 public:
  MessageAnswerer() { qApp->installEventFilter(this); }
  ~MessageAnswerer() override { qApp->removeEventFilter(this); }
  std::vector<std::string> texts;
  bool windowOpenAfterMessage = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (box != nullptr && event->type() == QEvent::Show) {
      texts.push_back(box->text().toStdString());
      QTimer::singleShot(0, box, [box] { box->accept(); });
      QTimer::singleShot(50, this, [this] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
          if (window->isVisible() && window->findChild<QWidget*>("btnSelect") != nullptr) {
            windowOpenAfterMessage = true;
            window->close();
          }
        }
      });
    }
    return QObject::eventFilter(watched, event);
  }
};

void ProtectTail(const Reference<css::text::XTextDocument>& document, int length) {
  Reference<css::lang::XMultiServiceFactory> factory(document, UNO_QUERY_THROW);
  Reference<css::text::XTextContent> section(
      factory->createInstance("com.sun.star.text.TextSection"), UNO_QUERY_THROW);
  auto cursor = document->getText()->createTextCursor();
  cursor->gotoEnd(false);
  cursor->goLeft(static_cast<sal_Int16>(length), true);
  document->getText()->insertTextContent(Reference<css::text::XTextRange>(cursor.get()), section,
                                         true);
  Reference<css::beans::XPropertySet>(section, UNO_QUERY_THROW)
      ->setPropertyValue("IsProtected", Any(true));
}

// The host's options over an installation folder of its own, `folder`
// below the scratch folder, with the add-in and a sample database.
writer::HostOptions InstallationWithSampleData(const std::string& folder) {
  fs::path install = fs::path(Office::Get().ScratchFolder()) / folder;
  fs::create_directories(install);
  fs::copy_file(VELORIN_ADDIN, install / "addinVelorin.so", fs::copy_options::overwrite_existing);
  writer_bench::MakeSampleDatabase((install / "vrDatabase").string(), 2);
  writer::HostOptions options;
  options.pipeName = Office::Get().PipeName();
  options.addinPath = (install / "addinVelorin.so").string();
  options.noStart = true;
  return options;
}

// The test's own toolkit application, as velorin-writer has one.
class HostApplication {
 public:
  HostApplication() : application_(argc_, argv_) {
    QApplication::setQuitOnLastWindowClosed(false);
  }

 private:
  int argc_ = 1;
  char name_[25] = "writer_addin_window_test";
  char* argv_[2] = {name_, nullptr};
  QApplication application_;
};

TEST(AddinWindowTest, WritersRefusalReachesTheWindowAsAMessageAndTheLetterStaysAsItWas) {
  HostApplication application;
  writer::HostOptions options = InstallationWithSampleData("window-install");

  ScratchDocument letter("Dear Sir,\rprotected");
  ProtectTail(letter.Get(), 9);
  SelectBody(letter.Get(), 12, 12);  // inside the protected section
  std::string before = letter.Text();

  writer_bench::HostDriver driver(options);
  // The first press runs the add-in's start-up; closed without Select.
  ASSERT_TRUE(driver.PressAndSelect({}, false).has_value()) << "no address-book window";
  MessageAnswerer answerer;
  auto times = driver.PressAndSelect();
  ASSERT_TRUE(times.has_value()) << "no address-book window";
  ASSERT_TRUE(times->selected);

  ASSERT_EQ(answerer.texts.size(), 1u);
  EXPECT_NE(answerer.texts[0].find(writer::kWriteProtectedText), std::string::npos)
      << answerer.texts[0];
  EXPECT_TRUE(answerer.windowOpenAfterMessage);
  EXPECT_EQ(letter.Text(), before);
  EXPECT_TRUE(BookmarkNames(letter.Get()).empty());
  EXPECT_FALSE(letter.Model()->hasControllersLocked());
}

// Every press of the button, through Writer and the button's extension,
// opens the window, however the window was closed the time before.
TEST(AddinWindowTest, FiftyPressesOpenFiftyWindows) {
  HostApplication application;
  writer::HostOptions options = InstallationWithSampleData("presses-install");
  ScratchDocument letter("Dear Sir,");

  writer_bench::HostDriver driver(options);
  const writer_bench::Closing closings[] = {writer_bench::Closing::Select,
                                            writer_bench::Closing::CloseButton,
                                            writer_bench::Closing::Escape};
  int windows = 0;
  for (int press = 0; press < 50; ++press) {
    auto times = driver.PressAndClose(closings[press % 3], std::chrono::seconds(20));
    if (times.has_value()) ++windows;
    EXPECT_TRUE(times.has_value()) << "press " << press << " opened no window";
  }
  EXPECT_EQ(windows, 50);
  EXPECT_FALSE(letter.Model()->hasControllersLocked());
}

}  // namespace
}  // namespace writer_test
