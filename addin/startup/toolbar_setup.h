// What the add-in asks of the command dispatcher while it is loaded: its
// command registered (every time), and its toolbar with one button for the
// command, unless the word processor has a toolbar of that name already.

#ifndef VELORIN_ADDIN_STARTUP_TOOLBAR_SETUP_H_
#define VELORIN_ADDIN_STARTUP_TOOLBAR_SETUP_H_

#include <string>

#include "platform/dialog_service.h"

namespace addin {

// The command numbers, as 16-bit values.
inline constexpr int kRegisterCommandCommand = 0x8176;
inline constexpr int kToolbarCountCommand = 0x8195;
inline constexpr int kToolbarNameCommand = 0x8196;
inline constexpr int kNewToolbarCommand = 586;
inline constexpr int kAddButtonCommand = 0x8175;
inline constexpr int kPlaceToolbarCommand = 0x815B;

// Toolbar names are compared on this many characters of the name read.
inline constexpr std::size_t kToolbarNameLength = 51;

// The command "Velorin" runs the library's function "Velorin"; the toolbar
// `toolbarName` gets one button `buttonText` for it. `documentId` is the
// number the word processor passed on loading. Failures show their boxes
// and are otherwise passed over.
void RegisterCommandAndToolbar(int documentId, const std::string& toolbarName,
                               const std::string& buttonText,
                               platform::DialogService& dialogs);

// The name of toolbar `index` (1-based), cut at the first zero byte and at
// kToolbarNameLength characters; empty when the call fails.
std::string ToolbarName(int index, platform::DialogService& dialogs);

}  // namespace addin

#endif  // VELORIN_ADDIN_STARTUP_TOOLBAR_SETUP_H_
