// Writer's windows, disabled while the add-in's window is open over them, so
// that the window is modal across the two processes.

#ifndef VELORIN_HOSTS_WRITER_UNO_WRITER_WINDOWS_H_
#define VELORIN_HOSTS_WRITER_UNO_WRITER_WINDOWS_H_

#include <vector>

#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>

namespace writer {

namespace css = ::com::sun::star;

// Disables every enabled top-level Writer window for its lifetime and
// enables exactly those again, whatever happens meanwhile; then gives the
// input focus back to the window that had it. (When the add-in's window
// goes, the window system gives the focus to none without a window manager,
// or to whatever lies below; Writer then takes the next click on its
// toolbar for the focus only, and the button's press is lost.)
class DisabledWriterWindows {
 public:
  explicit DisabledWriterWindows(const css::uno::Reference<css::frame::XDesktop2>& desktop);
  ~DisabledWriterWindows();
  DisabledWriterWindows(const DisabledWriterWindows&) = delete;
  DisabledWriterWindows& operator=(const DisabledWriterWindows&) = delete;

 private:
  std::vector<css::uno::Reference<css::awt::XWindow>> windows_;
  css::uno::Reference<css::awt::XWindow> focused_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_WRITER_WINDOWS_H_
