#include "hosts/writer/app/writer_host.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>

#include <QApplication>
#include <QGuiApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <com/sun/star/frame/TerminationVetoException.hpp>
#include <com/sun/star/frame/XComponentLoader.hpp>
#include <cppuhelper/implbase1.hxx>

#include "hosts/writer/app/command_dispatch_export.h"
#include "hosts/writer/app/writer_running_object.h"
#include "hosts/writer/uno/button_extension.h"
#include "hosts/writer/uno/office_process.h"
#include "hosts/writer/uno/uno_text.h"
#include "hosts/writer/uno/writer_windows.h"
#include "platform/module_path.h"
#include "platform/rot/running_object_table.h"

namespace writer {
namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY_THROW;

constexpr auto kOfficeStartTime = std::chrono::seconds(90);

// Writer asks before it closes: not while the add-in's window is open over
// it. When it does close, the host ends.
class TerminateWatch : public cppu::WeakImplHelper1<css::frame::XTerminateListener> {
 public:
  explicit TerminateWatch(WriterHost& host) : host_(host) {}
  void SAL_CALL queryTermination(const css::lang::EventObject&) override {
    if (host_.Busy()) {
      throw css::frame::TerminationVetoException(
          "The Velorin address book is open.", static_cast<cppu::OWeakObject*>(this));
    }
  }
  void SAL_CALL notifyTermination(const css::lang::EventObject&) override {
    QMetaObject::invokeMethod(&host_, [this] { emit host_.writerGone(); },
                              Qt::QueuedConnection);
  }
  void SAL_CALL disposing(const css::lang::EventObject&) override {}

 private:
  WriterHost& host_;
};

}  // namespace

WriterHost::WriterHost(HostOptions options) : options_(std::move(options)) {}

WriterHost::~WriterHost() { Stop(); }

std::string WriterHost::AddinPath() const {
  if (!options_.addinPath.empty()) return options_.addinPath;
  std::filesystem::path folder = platform::ExecutableFileName().parent_path();
  return (folder / (options_.dutch ? "addinVelorin_NL.so" : "addinVelorin.so")).string();
}

std::string WriterHost::ExtensionPath() const {
  if (!options_.extensionPath.empty()) return options_.extensionPath;
  return (platform::ExecutableFileName().parent_path() / kButtonExtensionFile).string();
}

void WriterHost::Connect() {
  connection_ = OfficeConnection::TryConnect(options_.pipeName);
  if (!connection_ && !options_.noStart) {
    OfficeStart start;
    start.pipeName = options_.pipeName;
    start.headless = options_.headless;
    start.profileFolder = options_.profileFolder;
    // No document yet: the button's extension goes in first, while Writer
    // is idle (installing it while Writer lays out a new document can
    // deadlock Writer); StartConnected opens the letter afterwards.
    start.newDocument = false;
    StartOffice(start);
    connection_ = OfficeConnection::ConnectWithin(options_.pipeName, kOfficeStartTime);
  }
  if (!connection_) {
    throw std::runtime_error("Writer does not answer on the pipe \"" + options_.pipeName + "\".");
  }
}

void WriterHost::Start() {
  try {
    StartConnected();
  } catch (const css::uno::Exception& error) {
    throw std::runtime_error("Writer refused: " + ToUtf8(error.Message));
  }
}

void WriterHost::StartConnected() {
  Connect();
  // First the socket: an unsafe folder or a host that already serves this
  // Writer ends the start before anything changes.
  ListenForPresses();
  InstallButtonWhenMissing();
  const auto& desktop = connection_->Desktop();
  // The user writes letters in a document: open one when none is.
  if (TextDocuments(desktop).empty()) {
    Reference<css::frame::XComponentLoader>(desktop, UNO_QUERY_THROW)
        ->loadComponentFromURL("private:factory/swriter", "_blank", 0, {});
  }
  application_ = std::make_shared<WriterApplication>(connection_->Context(), desktop);
  platform::RegisterActiveObject(std::string(platform::kWordApplicationName),
                                 std::make_shared<WriterRunningObject>(application_));
  toolbars_ = std::make_unique<WriterToolbars>(connection_->Context(), desktop);
  dispatcher_ = std::make_unique<CommandDispatcher>(*toolbars_, commands_);
  InstallCommandDispatcher(dispatcher_.get());

  addin_ = std::make_unique<AddinLibrary>(AddinPath());
  started_ = true;
  addin_->AutoOpen(1);

  // The add-in's commands are known now: the button may send presses here.
  LinkButton();

  terminateWatch_ = new TerminateWatch(*this);
  desktop->addTerminateListener(terminateWatch_);
  connection_->WatchForLoss([this] {
    QMetaObject::invokeMethod(this, [this] { emit writerGone(); }, Qt::QueuedConnection);
  });
  qApp->installEventFilter(this);
}

void WriterHost::ListenForPresses() {
  // Presses come on the socket's thread: hand them to the Qt thread at once.
  auto presses = std::make_unique<PressSocket>(
      PressSocketPath(options_.pipeName), [this](const std::string& command) {
        std::optional<std::string> function = commands_.FunctionOf(command);
        if (!function) return false;
        QMetaObject::invokeMethod(this, [this, f = *function] { RunCommand(f); },
                                  Qt::QueuedConnection);
        return true;
      });
  presses->Open();
  // Kept only once it listens: a host that could not (another one serves
  // this Writer) must not unlink the button at its end.
  presses_ = std::move(presses);
}

void WriterHost::InstallButtonWhenMissing() {
  const std::string extension = ExtensionPath();
  try {
    // Asking is linking nowhere: presses before LinkButton find no host.
    if (LinkButtonExtension(connection_->Context(), "", Language())) return;
    if (!std::filesystem::exists(extension)) {
      std::cerr << "velorin-writer: Writer has no Velorin button extension and " << extension
                << " is missing; the Velorin button will not work.\n";
      return;
    }
    InstallButtonExtension(connection_->Context(), connection_->Desktop(), extension);
  } catch (const css::uno::Exception& error) {
    // Also when Writer cannot run Python (libreoffice-script-provider-python).
    std::cerr << "velorin-writer: Writer refused the Velorin button extension (" << extension
              << "): " << ToUtf8(error.Message) << "; the Velorin button will not work.\n";
  }
}

void WriterHost::LinkButton() {
  try {
    if (LinkButtonExtension(connection_->Context(), presses_->Path(), Language())) return;
  } catch (const css::uno::Exception&) {
  }
  // The host still serves the add-in's other entry points.
  std::cerr << "velorin-writer: Writer has no working Velorin button extension; the Velorin "
               "button will not work.\n";
}

void WriterHost::RunCommand(const std::string& function) {
  if (busy_ || stopped_ || !connection_) return;
  busy_ = true;
  {
    DisabledWriterWindows modal(connection_->Desktop());
    try {
      addin_->Run(function);
    } catch (...) {
      // The add-in shows its own errors; nothing may take the host down.
    }
  }
  busy_ = false;
}

bool WriterHost::eventFilter(QObject* watched, QEvent* event) {
  // The add-in's windows come up over Writer, not behind it.
  // (Windows without a screen, as in tests, have no stacking to change.)
  if (busy_ && event->type() == QEvent::Show &&
      QGuiApplication::platformName() != "offscreen") {
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget != nullptr && widget->isWindow()) {
      widget->raise();
      widget->activateWindow();
    }
  }
  return QObject::eventFilter(watched, event);
}

void WriterHost::Stop() {
  if (stopped_) return;
  stopped_ = true;
  if (qApp != nullptr) qApp->removeEventFilter(this);
  // No more presses; the button says "not running" from now on.
  if (presses_) presses_->Close();
  if (addin_ && started_) {
    addin_->AutoRemove();
    // wdAutoRemove schedules the window's destruction on the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  addin_.reset();
  InstallCommandDispatcher(nullptr);
  platform::RevokeActiveObject(std::string(platform::kWordApplicationName));
  if (connection_) {
    try {
      if (presses_) LinkButtonExtension(connection_->Context(), "", Language());
    } catch (const css::uno::Exception&) {
    }
    try {
      if (terminateWatch_.is()) connection_->Desktop()->removeTerminateListener(terminateWatch_);
    } catch (const css::uno::Exception&) {
    }
    connection_->Close();
  }
}

}  // namespace writer
