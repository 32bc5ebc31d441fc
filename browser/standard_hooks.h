// The address-book window's hooks filled with the add-in's own editors and
// windows, each created for one use, shown modally and freed. The insertion
// into the document is the library's (the window factory adds it).

#ifndef VELORIN_BROWSER_STANDARD_HOOKS_H_
#define VELORIN_BROWSER_STANDARD_HOOKS_H_

#include "browser/browser_hooks.h"
#include "browser/common/window_context.h"
#include "browser/help/about_window.h"

namespace browser {

// The hooks over the add-in's services (which outlive them). `runModal` shows each
// window (QDialog::exec when empty); `openUrl` hands a page to the web
// browser (QDesktopServices when empty).
BrowserHooks StandardHooks(AddinServices& addin, ModalRunner runModal = {},
                           UrlOpener openUrl = {});

}  // namespace browser

#endif  // VELORIN_BROWSER_STANDARD_HOOKS_H_
