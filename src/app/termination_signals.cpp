// SIGTERM and SIGINT turned into the end of the event loop through a self-pipe.
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#endif

namespace vog {

#ifdef Q_OS_UNIX
namespace {

// [0] is read by the event loop, [1] written by the signal handler.
int wakeUp[2] = {-1, -1};

// Only async-signal-safe calls here: one byte tells the event loop that a signal came.
extern "C" void OnTerminationSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(wakeUp[1], &byte, 1);
  errno = saved;
}

}  // namespace

void EndEventLoopOnTerminationSignals() {
  if (wakeUp[0] != -1) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0) return;
  // Set one by one: macOS has no SOCK_CLOEXEC or SOCK_NONBLOCK for socketpair.
  for (const int fd : wakeUp) {
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  }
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
  struct sigaction action = {};
  action.sa_handler = OnTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGTERM, &action, nullptr);
  ::sigaction(SIGINT, &action, nullptr);
}
#else
void EndEventLoopOnTerminationSignals() {}
#endif

}  // namespace vog
