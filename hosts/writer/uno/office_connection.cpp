/*
 * Connects this process to a running office over a named pipe. LocalContext starts the local UNO
 * runtime once, and TryConnect uses it to open the pipe, build a urp bridge, and fetch the
 * office's component context and desktop. ConnectWithin repeats TryConnect until a deadline.
 * WatchForLoss hangs a LossListener on the bridge, and Close clears the references and disposes of
 * the bridge, removing that listener first.
 */
#include "hosts/writer/uno/office_connection.h"

#include <stdexcept>
#include <thread>

#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <rtl/bootstrap.hxx>

#include "hosts/writer/uno/uno_text.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

// The local UNO runtime, made once. Without URE_BOOTSTRAP pointing at the
// office's fundamentalrc the office's types are missing locally and the first
// call that needs one crashes instead of failing.
const Reference<css::uno::XComponentContext>& LocalContext() {
  // A function-local static, built once; if the lambda throws, the next call tries again.
  static const Reference<css::uno::XComponentContext> context = [] {
    rtl::Bootstrap::set(
        "URE_BOOTSTRAP",
        "vnd.sun.star.pathname:" VELORIN_LIBREOFFICE_PROGRAM_DIR "/fundamentalrc");
    try {
      return cppu::defaultBootstrap_InitialComponentContext();
    } catch (const css::uno::Exception& error) {
      throw std::runtime_error("Cannot start the UNO runtime: " +
                               ToUtf8(error.Message));
    }
  }();
  return context;
}

class LossListener : public cppu::WeakImplHelper1<css::lang::XEventListener> {
 public:
  explicit LossListener(std::function<void()> onLost) : onLost_(std::move(onLost)) {}
  void SAL_CALL disposing(const css::lang::EventObject&) override {
    // Runs when the bridge is disposed, and an empty onLost is allowed.
    if (onLost_) onLost_();
  }

 private:
  std::function<void()> onLost_;
};

}  // namespace

std::string AcceptString(const std::string& pipeName) {
  // For "velorin" this gives "pipe,name=velorin;urp;StarOffice.ComponentContext", whose first part
  // is the string TryConnect connects to.
  return "pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext";
}

std::optional<OfficeConnection> OfficeConnection::TryConnect(
    const std::string& pipeName) {
  // Called outside the try, so a failure to start the local runtime propagates as
  // std::runtime_error instead of becoming std::nullopt.
  const Reference<css::uno::XComponentContext>& local = LocalContext();
  try {
    Reference<css::connection::XConnector> connector =
        css::connection::Connector::create(local);
    Reference<css::connection::XConnection> pipe =
        connector->connect(ToOUString("pipe,name=" + pipeName));
    Reference<css::bridge::XBridgeFactory2> factory =
        css::bridge::BridgeFactory::create(local);
    Reference<css::bridge::XBridge> bridge =
        factory->createBridge("", "urp", pipe, nullptr);
    OfficeConnection connection;
    connection.bridge_.set(bridge, UNO_QUERY_THROW);
    connection.context_.set(bridge->getInstance("StarOffice.ComponentContext"),
                            UNO_QUERY_THROW);
    connection.desktop_ = css::frame::Desktop::create(connection.context_);
    return connection;
  } catch (const css::connection::NoConnectException&) {
    return std::nullopt;
  } catch (const css::uno::RuntimeException&) {
    // The office is starting: its pipe exists but it does not answer yet.
    return std::nullopt;
  }
}

std::optional<OfficeConnection> OfficeConnection::ConnectWithin(
    const std::string& pipeName, std::chrono::milliseconds timeout) {
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // At least one attempt is made, even with a zero timeout.
    if (auto connection = TryConnect(pipeName)) return connection;
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    // Attempts run about every 200 ms plus the time each one takes, so the last attempt may end
    // past the deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
}

void OfficeConnection::WatchForLoss(std::function<void()> onLost) {
  // The listener is kept so that Close can remove it later.
  lossListener_ = new LossListener(std::move(onLost));
  bridge_->addEventListener(lossListener_);
}

void OfficeConnection::Close() {
  if (!bridge_.is()) return;
  Reference<css::lang::XComponent> bridge = bridge_;
  // The members are cleared first, so a second Close returns at the check above.
  bridge_.clear();
  desktop_.clear();
  context_.clear();
  try {
    // The listener is removed before dispose, so a deliberate Close does not report a loss.
    // Failures are ignored because the office may already be gone.
    if (lossListener_.is()) bridge->removeEventListener(lossListener_);
    bridge->dispose();
  } catch (const css::uno::Exception&) {
  }
}

}  // namespace writer
