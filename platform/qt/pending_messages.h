// Lets the core's "run the pending window messages" call reach Qt's event
// loop (platform/clock.h). Programs with Qt windows install it once at start.

#ifndef VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_
#define VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_

namespace platform {

void InstallQtPendingMessagesHook();

}  // namespace platform

#endif  // VELORIN_PLATFORM_QT_PENDING_MESSAGES_H_
