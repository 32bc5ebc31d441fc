// velorin-writer: offers the add-in a running LibreOffice Writer. The add-in
// runs in this process (its windows are Qt windows); Writer is driven over
// UNO through a per-user named pipe.

#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

#include "hosts/writer/app/host_options.h"
#include "hosts/writer/app/quit_on_signals.h"
#include "hosts/writer/app/writer_host.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << writer::HostUsage();
    return 0;
  }
  std::string error;
  std::optional<writer::HostOptions> options = writer::ParseHostOptions(args, error);
  if (!options) {
    std::cerr << "velorin-writer: " << error << "\n" << writer::HostUsage();
    return 2;
  }

  QApplication application(argc, argv);
  // The add-in's last window closing must not end the host; Writer does.
  QApplication::setQuitOnLastWindowClosed(false);
  writer::QuitOnSignals(application);

  writer::WriterHost host(*options);
  QObject::connect(&host, &writer::WriterHost::writerGone, &application, &QApplication::quit);
  try {
    host.Start();
  } catch (const std::exception& failure) {
    std::cerr << "velorin-writer: " << failure.what() << "\n";
    host.Stop();
    return 1;
  }
  int code = application.exec();
  host.Stop();
  return code;
}
