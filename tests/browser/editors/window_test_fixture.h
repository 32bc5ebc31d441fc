// The address-book tables in a temporary folder (MainFormTest) with the
// context the editors and smaller windows run in. Every modal window is
// handed to the next scripted step, which drives it as a user would; a
// step that leaves the window open fails the test.

#ifndef VELORIN_TESTS_BROWSER_EDITORS_WINDOW_TEST_FIXTURE_H_
#define VELORIN_TESTS_BROWSER_EDITORS_WINDOW_TEST_FIXTURE_H_

#include <QDialog>
#include <QLabel>
#include <deque>
#include <functional>
#include <typeinfo>

#include "browser/common/window_context.h"
#include "platform/profile_file.h"
#include "tests/browser/main_form_fixture.h"

namespace browser_test {

// The widget that Tab moves to from `widget`.
inline QWidget* NextInTabOrder(QWidget* widget) {
  QWidget* next = widget->nextInFocusChain();
  while (next != widget && !(next->focusPolicy() & Qt::TabFocus)) {
    next = next->nextInFocusChain();
  }
  return next;
}

// A label's text as read on the screen (without its break opportunities).
inline QString Shown(const QLabel* label) {
  return label->text().remove(QChar(0x200B));
}

class WindowTest : public MainFormTest {
 protected:
  // The next modal window must be a `Window`; `step` drives it.
  template <class Window>
  void Then(std::function<void(Window&)> step) {
    steps_.push_back([step](QDialog& dialog) {
      auto* window = dynamic_cast<Window*>(&dialog);
      ASSERT_NE(window, nullptr) << "unexpected window " << typeid(dialog).name();
      step(*window);
    });
  }

  browser::ModalRunner Runner() {
    return [this](QDialog& dialog) {
      if (steps_.empty()) {
        ADD_FAILURE() << "no step for " << typeid(dialog).name();
        return static_cast<int>(QDialog::Rejected);
      }
      bool ended = false;
      QObject::connect(&dialog, &QDialog::finished, [&ended] { ended = true; });
      auto step = std::move(steps_.front());
      steps_.pop_front();
      dialog.show();
      QApplication::processEvents();
      step(dialog);
      EXPECT_TRUE(ended) << typeid(dialog).name() << " is still open";
      dialog.hide();
      return ended ? dialog.result() : static_cast<int>(QDialog::Rejected);
    };
  }

  const browser::WindowContext& Context() {
    if (!context_) context_.emplace(browser::WindowContext{state_, Runner()});
    return *context_;
  }

  void TearDown() override {
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " window(s) never opened";
    MainFormTest::TearDown();
  }

  // The interface in Dutch (before the first window).
  void Dutch() { state_.language = kDutch; }
  void SetDefaultCountry(const std::string& code) {
    platform::WriteString(state_.files->System01(), "2", "1", code);
  }

  std::string Stored(TTzDbf& table, const char* field) {
    return TrimmedField(table, field);
  }

  std::deque<std::function<void(QDialog&)>> steps_;
  std::optional<browser::WindowContext> context_;
};

}  // namespace browser_test

#endif  // VELORIN_TESTS_BROWSER_EDITORS_WINDOW_TEST_FIXTURE_H_
