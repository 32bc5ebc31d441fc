// The Qt dialog service shows real boxes: captions, icons and buttons as
// asked, and the answer of the button pressed.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_dialog_service.h"

namespace {

// These tests open real QMessageBox boxes and press their buttons from a queued callback.
class QtDialogServiceTest : public ::testing::Test {
 protected:
  // One QApplication per process is needed before any widget; it is created only when none exists
  // yet.
  static void SetUpTestSuite() {
    if (QApplication::instance() == nullptr) {
      static int argc = 1;
      static char name[] = "configtool_test";
      static char* argv[] = {name, nullptr};
      new QApplication(argc, argv);
    }
  }

  // Once the box is up, records what it shows and presses `button`.
  void PressWhenShown(QMessageBox::StandardButton button) {
    // Must be called before the dialog call, which blocks in the box's modal loop; the zero-delay
    // timer fires inside that loop while the box is up.
    QTimer::singleShot(0, [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      caption_ = box->windowTitle();
      text_ = box->text();
      icon_ = box->icon();
      buttons_ = box->standardButtons();
      // Clicking the button closes the box, and the blocked dialog call then returns.
      box->button(button)->click();
    });
  }

  platform::QtDialogService dialogs_;
  QString caption_;
  QString text_;
  QMessageBox::Icon icon_ = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons_;
};

TEST_F(QtDialogServiceTest, MessagesShowCaptionTextAndIcon) {
  struct Case {
    std::function<void(platform::DialogService&)> show;
    QMessageBox::Icon icon;
  };
  const Case cases[] = {
      {[](auto& d) { d.Information("Velorin", "Error"); },
       QMessageBox::Information},
      {[](auto& d) { d.Warning("Velorin", "Error"); }, QMessageBox::Warning},
      {[](auto& d) { d.Error("Velorin", "Error"); }, QMessageBox::Critical},
  };
  // A press is queued for each case before its box is shown.
  for (const Case& c : cases) {
    PressWhenShown(QMessageBox::Ok);
    c.show(dialogs_);
    EXPECT_EQ(caption_, "Velorin");
    EXPECT_EQ(text_, "Error");
    EXPECT_EQ(icon_, c.icon);
    EXPECT_EQ(buttons_, QMessageBox::Ok);
  }
}

TEST_F(QtDialogServiceTest, QuestionsAnswerWithTheButtonPressed) {
  PressWhenShown(QMessageBox::Yes);
  // Yes makes QuestionYesNo return true; the box shows the Question icon and only Yes and No.
  EXPECT_TRUE(dialogs_.QuestionYesNo("Velorin", "Weet u het zeker?"));
  EXPECT_EQ(icon_, QMessageBox::Question);
  EXPECT_EQ(buttons_, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(text_, "Weet u het zeker?");

  PressWhenShown(QMessageBox::No);
  EXPECT_FALSE(dialogs_.QuestionYesNo("Velorin", "Are you sure?"));

  // The three-button question maps Cancel to DialogResult::Cancel and No to DialogResult::No.
  PressWhenShown(QMessageBox::Cancel);
  EXPECT_EQ(dialogs_.QuestionYesNoCancel("Velorin", "Save?"),
            platform::DialogResult::Cancel);
  EXPECT_EQ(buttons_,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  PressWhenShown(QMessageBox::No);
  EXPECT_EQ(dialogs_.QuestionYesNoCancel("Velorin", "Save?"),
            platform::DialogResult::No);
}

TEST_F(QtDialogServiceTest, CarriageReturnsBreakLines) {
  // MessageBoxText turns each carriage return into a line break and a CR-LF pair into a single
  // one; "a\r\rb" shows two line breaks, as the box text confirms.
  EXPECT_EQ(platform::MessageBoxText("one\rtwo\r\nthree"), "one\ntwo\nthree");
  PressWhenShown(QMessageBox::Ok);
  dialogs_.Information("Velorin", "a\r\rb");
  EXPECT_EQ(text_, "a\n\nb");
}

}  // namespace
