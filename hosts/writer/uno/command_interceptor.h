// Catches the buttons' commands (vnd.velorin:...) in one Writer frame and
// hands every other command on to Writer. Writer calls it on its main thread
// with its global lock held: every answer is immediate, and a click only
// hands the command to `onClick` (which must return at once).

#ifndef VELORIN_HOSTS_WRITER_UNO_COMMAND_INTERCEPTOR_H_
#define VELORIN_HOSTS_WRITER_UNO_COMMAND_INTERCEPTOR_H_

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <com/sun/star/frame/XDispatch.hpp>
#include <com/sun/star/frame/XDispatchProviderInterceptor.hpp>
#include <com/sun/star/frame/XStatusListener.hpp>
#include <cppuhelper/implbase2.hxx>

#include "hosts/writer/uno/command_registry.h"

namespace writer {

namespace css = ::com::sun::star;

class CommandInterceptor
    : public cppu::WeakImplHelper2<css::frame::XDispatchProviderInterceptor,
                                   css::frame::XDispatch> {
 public:
  // `onClick` receives the registered function of the command clicked.
  CommandInterceptor(const CommandRegistry& commands,
                     std::function<void(const std::string& function)> onClick);

  // Tells Writer again which buttons work (after a command was registered).
  void RefreshStates();
  // Drops the status listeners (before the interceptor is released).
  void Forget();

  // XDispatchProvider
  css::uno::Reference<css::frame::XDispatch> SAL_CALL queryDispatch(
      const css::util::URL& url, const rtl::OUString& target, sal_Int32 flags) override;
  css::uno::Sequence<css::uno::Reference<css::frame::XDispatch>> SAL_CALL queryDispatches(
      const css::uno::Sequence<css::frame::DispatchDescriptor>& requests) override;
  // XDispatchProviderInterceptor
  css::uno::Reference<css::frame::XDispatchProvider> SAL_CALL
  getSlaveDispatchProvider() override;
  void SAL_CALL setSlaveDispatchProvider(
      const css::uno::Reference<css::frame::XDispatchProvider>& slave) override;
  css::uno::Reference<css::frame::XDispatchProvider> SAL_CALL
  getMasterDispatchProvider() override;
  void SAL_CALL setMasterDispatchProvider(
      const css::uno::Reference<css::frame::XDispatchProvider>& master) override;
  // XDispatch
  void SAL_CALL dispatch(const css::util::URL& url,
                         const css::uno::Sequence<css::beans::PropertyValue>& args) override;
  void SAL_CALL addStatusListener(const css::uno::Reference<css::frame::XStatusListener>& listener,
                                  const css::util::URL& url) override;
  void SAL_CALL removeStatusListener(
      const css::uno::Reference<css::frame::XStatusListener>& listener,
      const css::util::URL& url) override;

 private:
  struct Listener {
    css::uno::Reference<css::frame::XStatusListener> listener;
    css::util::URL url;
  };
  void SendState(const Listener& listener);

  const CommandRegistry& commands_;
  std::function<void(const std::string&)> onClick_;
  std::mutex mutex_;
  css::uno::Reference<css::frame::XDispatchProvider> slave_;
  css::uno::Reference<css::frame::XDispatchProvider> master_;
  std::vector<Listener> listeners_;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_UNO_COMMAND_INTERCEPTOR_H_
