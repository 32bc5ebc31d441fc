/*
 * Links and installs the Velorin button's extension in a running Writer. LinkButtonExtension asks
 * Writer's service manager for the link service, passing the socket path and language, and reports
 * whether Writer could create it; an empty path only asks. InstallButtonExtension adds the .oxt
 * through the extension manager, with QuietApproval answering its questions, then refreshes the
 * frames of open text documents.
 */
#include "hosts/writer/uno/button_extension.h"

#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/deployment/ExtensionManager.hpp>
#include <com/sun/star/deployment/XPackage.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel2.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/task/XInteractionApprove.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/ucb/XCommandEnvironment.hpp>
#include <com/sun/star/ucb/XProgressHandler.hpp>
#include <cppuhelper/implbase3.hxx>
#include <osl/file.hxx>

#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_application.h"

namespace writer {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;

// What the extension manager asks while it installs (replace the old
// version? accept?) is answered "yes", as `unopkg add` does without a
// terminal; its progress goes nowhere.
class QuietApproval
    : public cppu::WeakImplHelper3<css::ucb::XCommandEnvironment, css::task::XInteractionHandler,
                                   css::ucb::XProgressHandler> {
 public:
  // One object acts as the command environment, the interaction handler and the progress handler,
  // so returning this gives the extension manager all three roles.
  Reference<css::task::XInteractionHandler> SAL_CALL getInteractionHandler() override {
    return this;
  }
  Reference<css::ucb::XProgressHandler> SAL_CALL getProgressHandler() override { return this; }
  void SAL_CALL handle(const Reference<css::task::XInteractionRequest>& request) override {
    // Selects the first approve continuation; a request that offers none is left unanswered.
    for (const auto& continuation : request->getContinuations()) {
      Reference<css::task::XInteractionApprove> approve(continuation, UNO_QUERY);
      if (approve.is()) {
        approve->select();
        return;
      }
    }
  }
  void SAL_CALL push(const Any&) override {}
  void SAL_CALL update(const Any&) override {}
  void SAL_CALL pop() override {}
};

}  // namespace

bool LinkButtonExtension(const Reference<css::uno::XComponentContext>& context,
                         const std::string& socketPath, const std::string& language) {
  Sequence<Any> arguments(2);
  arguments[0] <<= ToOUString(socketPath);
  arguments[1] <<= ToOUString(language);
  Reference<css::uno::XInterface> link =
      context->getServiceManager()->createInstanceWithArgumentsAndContext(
          rtl::OUString::createFromAscii(kHostLinkService), arguments, context);
  // A null reference, which the service manager gives for an unknown service name, reads as false.
  // Exceptions raised while creating the service go on to the caller.
  return link.is();
}

void InstallButtonExtension(const Reference<css::uno::XComponentContext>& context,
                            const Reference<css::frame::XDesktop2>& desktop,
                            const std::string& oxtPath) {
  rtl::OUString url;
  // The extension manager takes a file URL, so the system path is converted first.
  osl::FileBase::getFileURLFromSystemPath(ToOUString(oxtPath), url);
  Reference<css::deployment::XExtensionManager> manager =
      css::deployment::ExtensionManager::get(context);
  Reference<QuietApproval> environment(new QuietApproval);
  // "user" installs the extension into the profile of the Writer being driven. No properties are
  // passed, and the abort channel is not kept, so the install cannot be cancelled from here.
  manager->addExtension(url, {}, "user", manager->createAbortChannel(),
                        Reference<css::ucb::XCommandEnvironment>(environment.get()));
  // Buttons made before the handler existed ask again for their command.
  for (const Reference<css::frame::XModel>& model : TextDocuments(desktop)) {
    // Only models that offer XModel2 can list all their controllers; other models are skipped.
    Reference<css::frame::XModel2> views(model, UNO_QUERY);
    if (!views.is()) continue;
    Reference<css::container::XEnumeration> controllers = views->getControllers();
    while (controllers->hasMoreElements()) {
      Reference<css::frame::XController> controller(controllers->nextElement(), UNO_QUERY);
      // Each controller's frame is told, not just the current one, so every window that shows the
      // document refreshes.
      if (controller.is() && controller->getFrame().is()) controller->getFrame()->contextChanged();
    }
  }
}

}  // namespace writer
