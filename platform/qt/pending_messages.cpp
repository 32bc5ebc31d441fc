#include "platform/qt/pending_messages.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>

#include "platform/clock.h"

namespace platform {

namespace {

// The pump runs inside lock and semaphore waits, in the middle of the
// engine's sharing protocol: a click or key handled there could start
// another engine call before the waiting one is done. So only timers,
// painting and the like run; user input stays queued and is handled when
// the event loop next runs normally, after the wait.
void ProcessQtEvents() {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  // The GLib event loop looks at the window system's queue only when it
  // was woken since its last turn: input left queued here would wait for
  // the next unrelated event. Wake it, so its next normal turn takes it.
  if (QAbstractEventDispatcher* loop = QCoreApplication::eventDispatcher()) loop->wakeUp();
}

}  // namespace

void InstallQtPendingMessagesHook() { SetPendingMessagesHook(&ProcessQtEvents); }

}  // namespace platform
