// A command interceptor on every Writer text-document frame: the frames open
// now and every one opened later (Writer's global document events announce
// new views). Stop() releases them all; a frame left holding an interceptor
// of a host that is gone fails every command, so every exit path of the
// host must call it.

#ifndef VELORIN_HOSTS_WRITER_UNO_FRAME_INTERCEPTORS_H_
#define VELORIN_HOSTS_WRITER_UNO_FRAME_INTERCEPTORS_H_

#include <functional>
#include <map>
#include <mutex>
#include <string>

#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ref.hxx>

#include "hosts/writer/uno/command_interceptor.h"
#include "hosts/writer/uno/command_registry.h"

namespace writer {

namespace css = ::com::sun::star;

class FrameInterceptors {
 public:
  FrameInterceptors(css::uno::Reference<css::uno::XComponentContext> context,
                    css::uno::Reference<css::frame::XDesktop2> desktop,
                    CommandRegistry& commands,
                    std::function<void(const std::string& function)> onClick);
  ~FrameInterceptors();

  void Start();
  void Stop();
  // Number of frames intercepted now.
  size_t Count();

  // A text document's views were created or it was loaded (called from
  // Writer's event thread).
  void InterceptViewsOf(const css::uno::Reference<css::uno::XInterface>& document);

 private:
  void Intercept(const css::uno::Reference<css::frame::XFrame>& frame);

  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
  CommandRegistry& commands_;
  std::function<void(const std::string&)> onClick_;
  css::uno::Reference<css::document::XDocumentEventListener> events_;
  std::mutex mutex_;
  bool stopped_ = false;
  struct Entry {
    css::uno::Reference<css::frame::XFrame> frame;
    rtl::Reference<CommandInterceptor> interceptor;
  };
  std::map<css::uno::XInterface*, Entry> frames_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_FRAME_INTERCEPTORS_H_
