// A connection to a running Writer over a named pipe (a per-user pipe in the
// user's temporary folder), with the office's desktop at hand. The bridge's
// end (Writer closed or gone) is reported once through `onLost`, on a bridge
// thread.

#ifndef VELORIN_HOSTS_WRITER_UNO_OFFICE_CONNECTION_H_
#define VELORIN_HOSTS_WRITER_UNO_OFFICE_CONNECTION_H_

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>

namespace writer {

namespace css = ::com::sun::star;

// The accept string Writer is started with for `pipeName`.
std::string AcceptString(const std::string& pipeName);

class OfficeConnection {
 public:
  // Connects to the Writer listening on `pipeName`; std::nullopt when none
  // answers. Throws std::runtime_error when the local UNO runtime cannot
  // start.
  static std::optional<OfficeConnection> TryConnect(const std::string& pipeName);
  // Retries TryConnect until `timeout` has passed (Writer takes seconds to
  // open its pipe after it starts).
  static std::optional<OfficeConnection> ConnectWithin(
      const std::string& pipeName, std::chrono::milliseconds timeout);

  // The remote context and desktop.
  const css::uno::Reference<css::uno::XComponentContext>& Context() const {
    return context_;
  }
  const css::uno::Reference<css::frame::XDesktop2>& Desktop() const {
    return desktop_;
  }
  // Calls `onLost` when the bridge ends (once; not after Close).
  void WatchForLoss(std::function<void()> onLost);
  // Ends the bridge.
  void Close();

 private:
  css::uno::Reference<css::lang::XComponent> bridge_;
  css::uno::Reference<css::lang::XEventListener> lossListener_;
  css::uno::Reference<css::uno::XComponentContext> context_;
  css::uno::Reference<css::frame::XDesktop2> desktop_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_OFFICE_CONNECTION_H_
