// The first termination signal turned into the end of the event loop through a self-pipe.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QtGlobal>

#include "base/file_access.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#endif

namespace vog {

#ifdef Q_OS_UNIX
namespace {

// [0] is read by the event loop, [1] written by the signal handler.
int wakeUp[2] = {-1, -1};

// Runs inside the file layer's signal handler: one byte tells the event loop that a signal
// came, with async-signal-safe calls only.
void WakeEventLoop(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
  errno = saved;
}

}  // namespace

void RouteTerminationSignalsToEventLoop() {
  if (wakeUp[0] != -1) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0) return;
  // Set one by one: macOS has no SOCK_CLOEXEC or SOCK_NONBLOCK for socketpair.
  for (const int fd : wakeUp) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
  SetFirstEndingSignalRequest(WakeEventLoop);
}

void EndEventLoopOnTerminationSignals() {
  if (wakeUp[0] == -1) return;
  auto* notifier =
      new QSocketNotifier(wakeUp[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    char bytes[16];
    while (::read(wakeUp[0], bytes, sizeof bytes) > 0) {
    }
    // Leaves every running event loop, a modal dialog's too, so the program ends even when a
    // file dialog or a message box is open.
    QCoreApplication::exit(0);
  });
}
#else
void RouteTerminationSignalsToEventLoop() {}
void EndEventLoopOnTerminationSignals() {}
#endif

}  // namespace vog
