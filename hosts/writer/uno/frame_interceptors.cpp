/*
 * Keeps one CommandInterceptor registered on each frame of each Writer text document. Start
 * subscribes a DocumentEvents listener to Writer's global event broadcaster, then sweeps the text
 * documents already open, and both paths reach InterceptViewsOf. InterceptViewsOf walks a
 * document's controllers to their frames, and Intercept records each frame in frames_ by identity
 * before registering a new interceptor on it. Stop, which the destructor also runs, detaches the
 * listener and releases every recorded interceptor, and after it stopped_ turns Intercept into a
 * no-op.
 */
#include "hosts/writer/uno/frame_interceptors.h"

#include <com/sun/star/document/XDocumentEventBroadcaster.hpp>
#include <com/sun/star/document/XDocumentEventListener.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProviderInterception.hpp>
#include <com/sun/star/frame/XModel2.hpp>
#include <com/sun/star/frame/theGlobalEventBroadcaster.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <cppuhelper/implbase1.hxx>

#include "hosts/writer/uno/writer_application.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Holds a plain pointer back to its owner. Detach clears that pointer under the mutex, so an event
// that arrives after Stop does nothing.
class DocumentEvents : public cppu::WeakImplHelper1<css::document::XDocumentEventListener> {
 public:
  explicit DocumentEvents(FrameInterceptors& owner) : owner_(&owner) {}
  void SAL_CALL documentEventOccured(const css::document::DocumentEvent& event) override {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    if (owner_ == nullptr) return;
    // View creation, new documents and loaded documents are the events that can bring new frames.
    if (event.EventName == "OnViewCreated" || event.EventName == "OnNew" ||
        event.EventName == "OnLoad") {
      owner_->InterceptViewsOf(event.Source);
    }
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}
  void Detach() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    owner_ = nullptr;
  }

 private:
  // Recursive: Writer may call back on this thread while we register.
  std::recursive_mutex mutex_;
  FrameInterceptors* owner_;
};

Reference<css::document::XDocumentEventBroadcaster> Broadcaster(
    const Reference<css::uno::XComponentContext>& context) {
  return Reference<css::document::XDocumentEventBroadcaster>(
      css::frame::theGlobalEventBroadcaster::get(context), UNO_QUERY);
}

}  // namespace

FrameInterceptors::FrameInterceptors(Reference<css::uno::XComponentContext> context,
                                     Reference<css::frame::XDesktop2> desktop,
                                     CommandRegistry& commands,
                                     std::function<void(const std::string&)> onClick)
    : context_(std::move(context)),
      desktop_(std::move(desktop)),
      commands_(commands),
      onClick_(std::move(onClick)) {}

FrameInterceptors::~FrameInterceptors() { Stop(); }

void FrameInterceptors::Start() {
  // The listener is added before the sweep, so a document opened between the two steps is caught
  // by one of them. A document caught by both is skipped by the frames_ check in Intercept.
  events_ = new DocumentEvents(*this);
  Broadcaster(context_)->addDocumentEventListener(events_);
  for (const Reference<css::frame::XModel>& model : TextDocuments(desktop_)) {
    InterceptViewsOf(model);
  }
}

void FrameInterceptors::InterceptViewsOf(const Reference<css::uno::XInterface>& document) {
  Reference<css::lang::XServiceInfo> info(document, UNO_QUERY);
  // Objects without service info, and documents that are not text documents, are ignored.
  if (!info.is() || !info->supportsService("com.sun.star.text.TextDocument")) return;
  Reference<css::frame::XModel2> model(document, UNO_QUERY);
  if (!model.is()) return;
  Reference<css::container::XEnumeration> controllers = model->getControllers();
  while (controllers->hasMoreElements()) {
    Reference<css::frame::XController> controller(controllers->nextElement(), UNO_QUERY);
    // Controllers that do not yield an XController are skipped.
    if (controller.is()) Intercept(controller->getFrame());
  }
}

void FrameInterceptors::Intercept(const Reference<css::frame::XFrame>& frame) {
  Reference<css::frame::XDispatchProviderInterception> interception(frame, UNO_QUERY);
  if (!interception.is()) return;
  // Frames are keyed by their XInterface reference, so two references to the same frame give one
  // key.
  Reference<css::uno::XInterface> identity(frame, UNO_QUERY);
  rtl::Reference<CommandInterceptor> interceptor =
      new CommandInterceptor(commands_, onClick_);
  {
    // Claimed under the lock, registered outside it: Writer calls the new
    // interceptor back on this very thread while it registers.
    std::lock_guard<std::mutex> lock(mutex_);
    // If the frame is already intercepted, or Stop has run, the interceptor just made is dropped
    // when `interceptor` goes out of scope.
    if (stopped_ || frames_.count(identity.get())) return;
    frames_[identity.get()] = Entry{frame, interceptor};
  }
  interception->registerDispatchProviderInterceptor(
      Reference<css::frame::XDispatchProviderInterceptor>(interceptor.get()));
}

size_t FrameInterceptors::Count() {
  std::lock_guard<std::mutex> lock(mutex_);
  return frames_.size();
}

void FrameInterceptors::Stop() {
  std::map<css::uno::XInterface*, Entry> frames;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second Stop returns here, including the destructor's call after an explicit Stop.
    if (stopped_) return;
    stopped_ = true;
    // Swapping the map out empties frames_ at once.
    frames.swap(frames_);
  }
  if (events_.is()) {
    // Detached before it is removed, so an event already in flight finds no owner.
    static_cast<DocumentEvents*>(events_.get())->Detach();
    try {
      Broadcaster(context_)->removeDocumentEventListener(events_);
    } catch (const css::uno::Exception&) {
    }
  }
  for (auto& [identity, entry] : frames) {
    // The status listeners are dropped before the interceptor is released, as
    // CommandInterceptor::Forget requires.
    entry.interceptor->Forget();
    try {
      Reference<css::frame::XDispatchProviderInterception>(entry.frame, UNO_QUERY_THROW)
          ->releaseDispatchProviderInterceptor(
              Reference<css::frame::XDispatchProviderInterceptor>(entry.interceptor.get()));
    } catch (const css::uno::Exception&) {
      // The frame is closed already, or Writer is gone.
    }
  }
}

}  // namespace writer
