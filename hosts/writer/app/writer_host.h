// velorin-writer's work: the connection to Writer, the add-in loaded into
// this process, the dispatcher and the running object the add-in uses, and
// the buttons' presses, which the button's extension inside Writer hands
// over the host's socket (on the socket's thread) and which run on the Qt
// thread while Writer's windows are disabled. The host holds nothing of
// Writer's that a killed host could leave broken: Writer keeps working
// without it, and the button then says that Velorin is not running.

#ifndef VELORIN_HOSTS_WRITER_APP_WRITER_HOST_H_
#define VELORIN_HOSTS_WRITER_APP_WRITER_HOST_H_

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include <QObject>
#include <com/sun/star/frame/XTerminateListener.hpp>

#include "hosts/writer/app/addin_library.h"
#include "hosts/writer/app/host_options.h"
#include "hosts/writer/uno/command_dispatcher.h"
#include "hosts/writer/uno/command_registry.h"
#include "hosts/writer/uno/office_connection.h"
#include "hosts/writer/uno/press_socket.h"
#include "hosts/writer/uno/writer_application.h"
#include "hosts/writer/uno/writer_toolbars.h"

namespace writer {

class WriterHost : public QObject {
  Q_OBJECT

 public:
  explicit WriterHost(HostOptions options);
  ~WriterHost() override;

  // Connects (starting Writer when none listens), loads the add-in, calls
  // wdAutoOpen and listens for the buttons' presses. Throws
  // std::runtime_error with a text for the user.
  void Start();
  // Releases Writer's windows, calls wdAutoRemove, revokes the running
  // object and ends the connection. Safe to call twice.
  void Stop();

  // True while an add-in command runs (its window is open).
  bool Busy() const { return busy_; }

 signals:
  // Writer closed or the connection broke: the host should end.
  void writerGone();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Connect();
  void StartConnected();
  std::string AddinPath() const;
  std::string ExtensionPath() const;
  void ListenForPresses();
  // Installs the button's extension into Writer when it lacks it.
  void InstallButtonWhenMissing();
  // Tells the extension where the presses go.
  void LinkButton();
  std::string Language() const { return options_.dutch ? "nl" : "en"; }
  void RunCommand(const std::string& function);

  HostOptions options_;
  std::optional<OfficeConnection> connection_;
  std::shared_ptr<WriterApplication> application_;
  CommandRegistry commands_;
  std::unique_ptr<WriterToolbars> toolbars_;
  std::unique_ptr<CommandDispatcher> dispatcher_;
  std::unique_ptr<PressSocket> presses_;
  std::unique_ptr<AddinLibrary> addin_;
  css::uno::Reference<css::frame::XTerminateListener> terminateWatch_;
  std::atomic<bool> busy_{false};
  bool started_ = false;
  bool stopped_ = false;
};

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_APP_WRITER_HOST_H_
