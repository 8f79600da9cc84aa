// The POSIX signal handler that keeps files whole, and the socket through which it wakes an
// event loop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <limits.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "base/termination_signals.h"
#include "base/termination_signals_posix.h"

namespace vog {
namespace {

// A signal handler may only look at lock-free atomics and make async-signal-safe calls, so
// what it needs is prepared here beforehand: the name of the temporary file being written, or
// the note that a step is under way that must not be cut short (creating the temporary file,
// whose name is known only afterwards; overwriting a file in place). A signal in such a step
// waits in gDeferredSignal and is acted on by whoever comes next: the step when it ends, or the
// handler itself when it finds the step over already (it may run on another thread).

enum WriteState : int {
  kNoWrite,
  kCreatingTempFile,
  kWritingTempFile,
  kOverwritingInPlace,
};
std::atomic<int> gWriteState{kNoWrite};
std::atomic<int> gDeferredSignal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// Valid while gWriteState is kWritingTempFile.
int gTempFolderFd = AT_FDCWD;
char gTempFileName[PATH_MAX];

constexpr std::array<int, 3> kEndingSignals{SIGINT, SIGTERM, SIGHUP};

// Taken, and so used once, by the first ending signal.
using SignalRequest = void (*)(int);
std::atomic<SignalRequest> gFirstSignalRequest{nullptr};
static_assert(std::atomic<SignalRequest>::is_always_lock_free);

// Ends the program the way sig would have without our handler. Async-signal-safe.
void EndBySignal(int sig) {
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(sig, &byDefault, nullptr);
  // Inside the handler sig is blocked, so it ends the program as soon as the handler returns.
  ::raise(sig);
}

void RemoveTempFile() { ::unlinkat(gTempFolderFd, gTempFileName, 0); }

// Acts on a signal that had to wait, as the handler would have, if there is one. Async-signal-
// safe.
void ActOnDeferredSignal(int state) {
  if (state != kNoWrite && state != kWritingTempFile) return;
  const int sig = gDeferredSignal.exchange(0);
  if (sig == 0) return;
  if (state == kWritingTempFile) RemoveTempFile();
  EndBySignal(sig);
}

void EnterWriteState(int state) {
  gWriteState.store(state);
  ActOnDeferredSignal(state);
}

void OnEndingSignal(int sig) {
  const int savedErrno = errno;
  if (const SignalRequest request = gFirstSignalRequest.exchange(nullptr)) {
    request(sig);
    errno = savedErrno;
    return;
  }
  const int state = gWriteState.load();
  if (state == kNoWrite || state == kWritingTempFile) {
    if (state == kWritingTempFile) RemoveTempFile();
    EndBySignal(sig);
  } else {
    gDeferredSignal.store(sig);
    // The step may have ended meanwhile on another thread, without seeing the signal.
    ActOnDeferredSignal(gWriteState.load());
  }
  errno = savedErrno;
}

// [0] is watched by the event loop, [1] written by the signal handler.
int gWakeUp[2] = {-1, -1};

// The first-signal request of RouteFirstEndingSignalToSocket: one byte tells the event loop
// that a signal came, with async-signal-safe calls only.
void WakeEventLoop(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = ::write(gWakeUp[1], &byte, 1);
}

}  // namespace

namespace posix {

void BeginCreatingTempFile() { gWriteState.store(kCreatingTempFile); }

void NoteTempFile(int folderFd, const std::string& name) {
  if (!name.empty() && name.size() < sizeof gTempFileName) {
    gTempFolderFd = folderFd;
    std::memcpy(gTempFileName, name.c_str(), name.size() + 1);
    EnterWriteState(kWritingTempFile);
  } else {
    // No file, or a name too long for the OS to have made it under: nothing to remove.
    EnterWriteState(kNoWrite);
  }
}

void EndTempFile() { EnterWriteState(kNoWrite); }

DeferEndingSignals::DeferEndingSignals() { EnterWriteState(kOverwritingInPlace); }

DeferEndingSignals::~DeferEndingSignals() { EnterWriteState(kNoWrite); }

}  // namespace posix

void SetFirstEndingSignalRequest(void (*request)(int sig)) { gFirstSignalRequest.store(request); }

void ProtectFileWritesFromSignals() {
  struct sigaction handler {};
  handler.sa_handler = OnEndingSignal;
  sigemptyset(&handler.sa_mask);
  // One handler at a time: a second signal waits until the first is dealt with.
  for (int sig : kEndingSignals) sigaddset(&handler.sa_mask, sig);
  handler.sa_flags = SA_RESTART;
  for (int sig : kEndingSignals) {
    struct sigaction current {};
    if (::sigaction(sig, nullptr, &current) != 0) continue;
    // nohup and background jobs start programs with such signals ignored; keep it so.
    if (current.sa_handler == SIG_IGN) continue;
    ::sigaction(sig, &handler, nullptr);
  }
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, nullptr);
}

std::optional<std::intptr_t> RouteFirstEndingSignalToSocket() {
  if (gWakeUp[0] == -1) {
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, gWakeUp) != 0) return std::nullopt;
    // Set one by one: macOS has no SOCK_CLOEXEC or SOCK_NONBLOCK for socketpair.
    for (const int fd : gWakeUp) {
      ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
    }
  }
  SetFirstEndingSignalRequest(WakeEventLoop);
  return gWakeUp[0];
}

void DrainEndingSignalSocket() {
  if (gWakeUp[0] == -1) return;
  char bytes[16];
  while (::read(gWakeUp[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace vog
