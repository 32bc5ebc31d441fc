#include "platform/qt/pending_messages.h"

#include <QCoreApplication>

#include "platform/clock.h"

namespace platform {

namespace {

void ProcessQtEvents() { QCoreApplication::processEvents(); }

}  // namespace

void InstallQtPendingMessagesHook() { SetPendingMessagesHook(&ProcessQtEvents); }

}  // namespace platform
