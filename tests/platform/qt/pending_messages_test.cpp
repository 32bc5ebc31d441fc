// The pending-message pump that lock and semaphore waits run: timers and
// other queued work go on, user input waits until the wait is over.

#include "platform/qt/pending_messages.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>
#include <string>

#include "platform/clock.h"

namespace {

QApplication& App() {
  static int argc = 1;
  static char name[] = "pending_messages_test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // lives to the end
  return *app;
}

// A click on the middle of `button` as the window system delivers it: queued,
// handled by whichever event loop runs next.
void QueueClick(QPushButton& button) {
  QWindow* window = button.window()->windowHandle();
  const QPointF local = button.mapTo(button.window(), button.rect().center());
  const QPointF global = button.mapToGlobal(button.rect().center());
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
  QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::AsynchronousDelivery>(
      window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

// A lock wait as the engine runs it: retries with the pump between them.
void WaitForLock(int attempts) {
  for (int i = 0; i < attempts; ++i) {
    platform::ProcessPendingMessages();
    platform::SleepMs(5);
  }
}

TEST(PendingMessagesTest, ClickQueuedDuringAWaitIsHandledAfterIt) {
  App();
  platform::InstallQtPendingMessagesHook();
  QPushButton button("Select");
  button.resize(120, 40);
  button.show();
  QApplication::processEvents();  // mapped and laid out

  std::string order;
  bool waiting = false;
  QObject::connect(&button, &QPushButton::clicked, [&] {
    order += waiting ? "click-in-wait " : "click ";
  });
  // During the wait a timer fires (the pump runs it) and the user clicks.
  QTimer::singleShot(0, [&] {
    order += "timer ";
    QueueClick(button);
  });
  waiting = true;
  WaitForLock(10);
  waiting = false;
  order += "wait-over ";
  EXPECT_EQ(order, "timer wait-over ");

  QApplication::processEvents();  // the event loop's next turn
  EXPECT_EQ(order, "timer wait-over click ");
  platform::SetPendingMessagesHook(nullptr);
}

}  // namespace
