/*
 * Implements the word application over a desktop. Text documents are found by enumerating the
 * desktop's components, and each model is wrapped once in a WriterDocument kept in a map keyed by
 * its UNO identity. SetScreenUpdating pairs a controller lock with an undo context on the active
 * document and records that document in frozen_. ScreenRefresh does nothing while frozen_ is set,
 * and the destructor unfreezes whatever is still frozen.
 */
#include "hosts/writer/uno/writer_application.h"

#include <com/sun/star/beans/NamedValue.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/configuration/theDefaultProvider.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XUndoManagerSupplier.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/awt/XWindowPeer.hpp>
#include <com/sun/star/awt/InvalidateStyle.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>

#include "hosts/writer/uno/host_call.h"
#include "hosts/writer/uno/uno_text.h"

namespace writer {
namespace {

using css::uno::Any;
using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

bool IsTextDocument(const Reference<css::uno::XInterface>& component) {
  Reference<css::lang::XServiceInfo> info(component, UNO_QUERY);
  return info.is() && info->supportsService("com.sun.star.text.TextDocument");
}

Reference<css::document::XUndoManager> UndoManagerOf(
    const Reference<css::frame::XModel>& model) {
  // UNO_QUERY_THROW makes a model without an undo manager supplier throw instead of giving an
  // empty reference.
  return Reference<css::document::XUndoManagerSupplier>(model, UNO_QUERY_THROW)
      ->getUndoManager();
}

}  // namespace

std::vector<Reference<css::frame::XModel>> TextDocuments(
    const Reference<css::frame::XDesktop2>& desktop) {
  std::vector<Reference<css::frame::XModel>> documents;
  Reference<css::container::XEnumeration> each =
      desktop->getComponents()->createEnumeration();
  while (each->hasMoreElements()) {
    Reference<css::frame::XModel> model(each->nextElement(), UNO_QUERY);
    // Components that are not models, or not text documents, are skipped.
    if (model.is() && IsTextDocument(model)) documents.push_back(model);
  }
  return documents;
}

WriterApplication::WriterApplication(Reference<css::uno::XComponentContext> context,
                                     Reference<css::frame::XDesktop2> desktop)
    : context_(std::move(context)), desktop_(std::move(desktop)) {}

WriterApplication::~WriterApplication() {
  if (frozen_.is()) {
    try {
      SetScreenUpdating(true);
    } catch (...) {
      // Writer may be gone already.
    }
  }
}

std::string WriterApplication::Version() {
  return HostCall([&] {
    Reference<css::lang::XMultiServiceFactory> provider =
        css::configuration::theDefaultProvider::get(context_);
    css::beans::NamedValue path("nodepath", Any(rtl::OUString("/org.openoffice.Setup/Product")));
    css::uno::Sequence<Any> arguments(1);
    arguments[0] <<= path;
    Reference<css::container::XNameAccess> product(
        provider->createInstanceWithArguments(
            "com.sun.star.configuration.ConfigurationAccess", arguments),
        UNO_QUERY_THROW);
    rtl::OUString version;
    // If the key is not a string, version stays empty and so does the result.
    product->getByName("ooSetupVersionAboutBox") >>= version;
    return ToUtf8(version);
  });
}

int WriterApplication::DocumentCount() {
  return HostCall([&] { return static_cast<int>(TextDocuments(desktop_).size()); });
}

WriterDocument& WriterApplication::DocumentFor(const Reference<css::frame::XModel>& model) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Querying XInterface yields the same pointer for one object, whatever interface the caller
  // held, so one document maps to one entry.
  Reference<css::uno::XInterface> identity(model, UNO_QUERY);
  auto& document = documents_[identity.get()];
  // Entries are made on first use and never erased here, so the returned reference stays valid
  // while this object lives.
  if (!document) document = std::make_unique<WriterDocument>(model);
  return *document;
}

word::Document& WriterApplication::ActiveDocument() {
  Reference<css::frame::XModel> model = HostCall([&] {
    Reference<css::frame::XModel> current(desktop_->getCurrentComponent(), UNO_QUERY);
    if (current.is() && IsTextDocument(current)) return current;
    // Nothing has the focus (a document made through the API, or Writer in
    // the background): the newest text document.
    std::vector<Reference<css::frame::XModel>> documents = TextDocuments(desktop_);
    return documents.empty() ? Reference<css::frame::XModel>() : documents.front();
  });
  if (!model.is()) throw word::HostError("No document is open in Writer.");
  return DocumentFor(model);
}

word::Selection& WriterApplication::GetSelection() {
  return static_cast<WriterDocument&>(ActiveDocument()).GetSelection();
}

void WriterApplication::SetScreenUpdating(bool on) {
  if (on) {
    if (!frozen_.is()) return;
    Reference<css::frame::XModel> model = frozen_;
    // frozen_ is cleared before the calls, so a failure while unfreezing does not leave the
    // document recorded as frozen.
    frozen_.clear();
    HostCall([&] {
      try {
        // The undo context is closed before the controllers are unlocked, and the unlock runs even
        // when closing the undo context throws.
        UndoManagerOf(model)->leaveUndoContext();
      } catch (...) {
        model->unlockControllers();
        throw;
      }
      model->unlockControllers();
    });
    return;
  }
  // Switching off twice opens no second undo context; only the first call locks.
  if (frozen_.is()) return;
  auto& document = static_cast<WriterDocument&>(ActiveDocument());
  Reference<css::frame::XModel> model = document.Model();
  HostCall([&] {
    model->lockControllers();
    try {
      // If the undo context cannot be opened, the lock taken just before is released and frozen_
      // stays empty.
      UndoManagerOf(model)->enterUndoContext(ToOUString(kInsertUndoTitle));
    } catch (...) {
      model->unlockControllers();
      throw;
    }
  });
  // Set only after both steps succeeded, so a later SetScreenUpdating(true) undoes exactly what
  // was done.
  frozen_ = model;
}

void WriterApplication::ScreenRefresh() {
  HostCall([&] {
    if (frozen_.is()) return;
    Reference<css::frame::XModel> current(desktop_->getCurrentComponent(), UNO_QUERY);
    if (!current.is() || !current->getCurrentController().is()) return;
    Reference<css::awt::XWindowPeer> peer(
        current->getCurrentController()->getFrame()->getComponentWindow(), UNO_QUERY);
    // Only the current document's window is invalidated, with UPDATE; if there is no window,
    // nothing is done.
    if (peer.is()) peer->invalidate(css::awt::InvalidateStyle::UPDATE);
  });
}

}  // namespace writer
