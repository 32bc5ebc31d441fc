// SIGTERM, SIGINT and SIGHUP end the host's event loop normally, so that it
// releases its hold on Writer's windows on the way out (a host that dies
// holding it breaks those windows).

#ifndef VELORIN_HOSTS_WRITER_APP_QUIT_ON_SIGNALS_H_
#define VELORIN_HOSTS_WRITER_APP_QUIT_ON_SIGNALS_H_

class QCoreApplication;

namespace writer {

void QuitOnSignals(QCoreApplication& application);

}  // namespace writer

#endif  // VELORIN_HOSTS_WRITER_APP_QUIT_ON_SIGNALS_H_
