/*
 * Stands between one Writer frame and Writer's own dispatching. queryDispatch answers with itself
 * for URLs of the "vnd.velorin:" protocol and passes every other request to the slave provider
 * that Writer set. For its own URLs it acts as the dispatch: a click looks the command up in the
 * shared CommandRegistry and hands the function to onClick_, and status listeners learn whether
 * the command is registered. mutex_ guards the slave, the master and the listener list, and calls
 * back into Writer are made after it is released.
 */
#include "hosts/writer/uno/command_interceptor.h"

#include <com/sun/star/frame/FeatureStateEvent.hpp>

#include "hosts/writer/uno/uno_text.h"

namespace writer {

using css::uno::Reference;
using css::uno::Sequence;

namespace {

// Matches either the parsed protocol or, for a URL that Writer did not parse, the start of the
// complete URL.
bool IsOurs(const css::util::URL& url) {
  return url.Protocol.equalsAscii(kCommandProtocol) ||
         url.Complete.startsWith(rtl::OUString::createFromAscii(kCommandProtocol));
}

// The command of "vnd.velorin:Velorin" is "Velorin".
std::string CommandOf(const css::util::URL& url) {
  if (!url.Path.isEmpty()) return ToUtf8(url.Path);
  // Without a parsed path, the protocol prefix is cut off the complete URL: "vnd.velorin:Velorin"
  // gives "Velorin".
  return ToUtf8(url.Complete.copy(rtl::OUString::createFromAscii(kCommandProtocol).getLength()));
}

}  // namespace

CommandInterceptor::CommandInterceptor(const CommandRegistry& commands,
                                       std::function<void(const std::string&)> onClick)
    : commands_(commands), onClick_(std::move(onClick)) {}

Reference<css::frame::XDispatch> SAL_CALL CommandInterceptor::queryDispatch(
    const css::util::URL& url, const rtl::OUString& target, sal_Int32 flags) {
  if (IsOurs(url)) return this;
  Reference<css::frame::XDispatchProvider> slave;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The slave is copied out so that its queryDispatch runs without mutex_ held. With no slave,
    // the empty reference means no dispatch.
    slave = slave_;
  }
  return slave.is() ? slave->queryDispatch(url, target, flags)
                    : Reference<css::frame::XDispatch>();
}

Sequence<Reference<css::frame::XDispatch>> SAL_CALL CommandInterceptor::queryDispatches(
    const Sequence<css::frame::DispatchDescriptor>& requests) {
  Sequence<Reference<css::frame::XDispatch>> dispatches(requests.getLength());
  // Gives one answer per descriptor, in the same order as the requests.
  for (sal_Int32 i = 0; i < requests.getLength(); ++i) {
    dispatches[i] = queryDispatch(requests[i].FeatureURL, requests[i].FrameName,
                                  requests[i].SearchFlags);
  }
  return dispatches;
}

Reference<css::frame::XDispatchProvider> SAL_CALL CommandInterceptor::getSlaveDispatchProvider() {
  std::lock_guard<std::mutex> lock(mutex_);
  return slave_;
}

void SAL_CALL CommandInterceptor::setSlaveDispatchProvider(
    const Reference<css::frame::XDispatchProvider>& slave) {
  std::lock_guard<std::mutex> lock(mutex_);
  slave_ = slave;
}

Reference<css::frame::XDispatchProvider> SAL_CALL CommandInterceptor::getMasterDispatchProvider() {
  std::lock_guard<std::mutex> lock(mutex_);
  return master_;
}

void SAL_CALL CommandInterceptor::setMasterDispatchProvider(
    const Reference<css::frame::XDispatchProvider>& master) {
  std::lock_guard<std::mutex> lock(mutex_);
  master_ = master;
}

void SAL_CALL CommandInterceptor::dispatch(const css::util::URL& url,
                                           const Sequence<css::beans::PropertyValue>&) {
  // An unregistered command does nothing, and a registered one passes its function name rather
  // than the command name.
  if (auto function = commands_.FunctionOf(CommandOf(url))) onClick_(*function);
}

void CommandInterceptor::SendState(const Listener& listener) {
  css::frame::FeatureStateEvent state;
  state.Source = static_cast<css::frame::XDispatch*>(this);
  state.FeatureURL = listener.url;
  // A button is enabled only while its command has a function in the registry.
  state.IsEnabled = commands_.FunctionOf(CommandOf(listener.url)).has_value();
  state.Requery = false;
  listener.listener->statusChanged(state);
}

void SAL_CALL CommandInterceptor::addStatusListener(
    const Reference<css::frame::XStatusListener>& listener, const css::util::URL& url) {
  if (!listener.is()) return;
  Listener added{listener, url};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    listeners_.push_back(added);
  }
  // Sent after the lock is released, so a listener that calls back into this object does not block
  // on mutex_.
  SendState(added);
}

void SAL_CALL CommandInterceptor::removeStatusListener(
    const Reference<css::frame::XStatusListener>& listener, const css::util::URL& url) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Removes every entry for that listener with the same complete URL, duplicates included.
  std::erase_if(listeners_, [&](const Listener& each) {
    return each.listener == listener && each.url.Complete == url.Complete;
  });
}

void CommandInterceptor::RefreshStates() {
  std::vector<Listener> listeners;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The list is copied so that each statusChanged call runs without the lock held.
    listeners = listeners_;
  }
  for (const Listener& listener : listeners) {
    // Each listener is tried on its own, so one failing listener does not stop the others from
    // getting their state.
    try {
      SendState(listener);
    } catch (const css::uno::Exception&) {
      // That toolbar is gone.
    }
  }
}

void CommandInterceptor::Forget() {
  std::lock_guard<std::mutex> lock(mutex_);
  listeners_.clear();
}

}  // namespace writer
