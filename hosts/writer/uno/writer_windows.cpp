/*
 * Makes Writer's windows modal for a scope: the constructor disables every enabled container
 * window of the desktop's frames and remembers the active frame's window, and the destructor
 * re-enables just those windows, then brings the remembered one to the front and gives it focus.
 * Windows already disabled are not recorded, so they stay disabled afterwards. Every UNO exception
 * is caught, so an object built while Writer shuts down simply does nothing.
 */
#include "hosts/writer/uno/writer_windows.h"

#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XFrames.hpp>
#include <com/sun/star/frame/XFramesSupplier.hpp>

namespace writer {

using css::uno::Reference;
using css::uno::UNO_QUERY;

DisabledWriterWindows::DisabledWriterWindows(const Reference<css::frame::XDesktop2>& desktop) {
  try {
    Reference<css::frame::XFramesSupplier> supplier(desktop, UNO_QUERY);
    Reference<css::frame::XFrame> active =
        supplier.is() ? supplier->getActiveFrame() : Reference<css::frame::XFrame>();
    // The desktop's current frame is the fallback when there is no frames supplier or no active
    // frame.
    if (!active.is()) active = desktop->getCurrentFrame();
    if (active.is()) focused_ = active->getContainerWindow();
    Reference<css::container::XIndexAccess> frames(desktop->getFrames(), UNO_QUERY);
    for (sal_Int32 i = 0; frames.is() && i < frames->getCount(); ++i) {
      Reference<css::frame::XFrame> frame(frames->getByIndex(i), UNO_QUERY);
      if (!frame.is()) continue;
      Reference<css::awt::XWindow2> window(frame->getContainerWindow(), UNO_QUERY);
      // A window that is already disabled is skipped and not recorded, so the destructor leaves it
      // disabled.
      if (!window.is() || !window->isEnabled()) continue;
      window->setEnable(false);
      windows_.push_back(Reference<css::awt::XWindow>(window.get()));
    }
  } catch (const css::uno::Exception&) {
    // Writer is closing: nothing to make modal.
  }
}

DisabledWriterWindows::~DisabledWriterWindows() {
  for (const Reference<css::awt::XWindow>& window : windows_) {
    try {
      window->setEnable(true);
    } catch (const css::uno::Exception&) {
    }
  }
  // Focus is restored only when the constructor found a window to remember.
  if (!focused_.is()) return;
  try {
    Reference<css::awt::XTopWindow> top(focused_, UNO_QUERY);
    // toFront is tried only when the window is a top window; setFocus runs either way.
    if (top.is()) top->toFront();
    focused_->setFocus();
  } catch (const css::uno::Exception&) {
    // Writer is closing.
  }
}

}  // namespace writer
