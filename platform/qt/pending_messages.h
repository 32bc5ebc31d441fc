// Lets the core's "run the pending window messages" call reach Qt's event
// loop (platform/clock.h). Programs with Qt windows install it once at start.
// The pump leaves user input queued: it runs during lock waits, where a
// click must not start another engine call.

#ifndef VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_
#define VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_

namespace platform {

void InstallQtPendingMessagesHook();

}  // namespace platform

#endif  // VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_
