/*
 * Uses a self-pipe: the signal handler writes one byte into a non-blocking pipe, and a
 * QSocketNotifier on the read end quits the application on the Qt thread.
 */
#include "hosts/writer/app/quit_on_signals.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace writer {
namespace {

int signalPipe[2] = {-1, -1};

void OnSignal(int) {
  // Only async-signal-safe work here: wake the event loop.
  char byte = 1;
  ssize_t ignored = write(signalPipe[1], &byte, 1);
  (void)ignored;
}

}  // namespace

void QuitOnSignals(QCoreApplication& application) {
  // Without the pipe no handlers are installed, and the signals keep their default action.
  if (pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
  QObject::connect(notifier, &QSocketNotifier::activated, &application, [&application] {
    char byte;
    // Reads until the non-blocking pipe is empty, so several signals lead to one quit.
    while (read(signalPipe[0], &byte, 1) > 0) {
    }
    application.quit();
  });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

}  // namespace writer
