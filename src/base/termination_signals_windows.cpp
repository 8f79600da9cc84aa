// The console event handler that keeps files whole on Windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <atomic>

#include "base/termination_signals.h"
#include "base/termination_signals_windows.h"

namespace vog {
namespace {

// Windows runs a console event handler on a thread of its own while the program goes on. The
// handler takes the lock of the steps that must not be cut short, so it waits for one under
// way, and never gives it back: the program ends while the handler holds it.
class StepLock {
 public:
  StepLock() { ::InitializeCriticalSection(&section_); }
  StepLock(const StepLock&) = delete;
  StepLock& operator=(const StepLock&) = delete;
  void lock() { ::EnterCriticalSection(&section_); }
  void unlock() { ::LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};

StepLock& Steps() {
  static StepLock lock;
  return lock;
}

// Read and written under the step lock only.
std::wstring& TempFile() {
  static std::wstring path;
  return path;
}

using SignalRequest = void (*)(int);
std::atomic<SignalRequest> gFirstSignalRequest{nullptr};

BOOL WINAPI OnConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      break;
    default:
      return FALSE;
  }
  if (const SignalRequest request = gFirstSignalRequest.exchange(nullptr)) {
    request(static_cast<int>(event));
    return TRUE;
  }
  Steps().lock();
  if (!TempFile().empty()) ::DeleteFileW(TempFile().c_str());
  // What Windows' own handler does for these events.
  ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

}  // namespace

namespace win {

DeferEndingEvents::DeferEndingEvents() { Steps().lock(); }

DeferEndingEvents::~DeferEndingEvents() { Steps().unlock(); }

void NoteTempFile(const std::wstring& path) {
  DeferEndingEvents defer;
  TempFile() = path;
}

}  // namespace win

void SetFirstEndingSignalRequest(void (*request)(int sig)) { gFirstSignalRequest.store(request); }

void ProtectFileWritesFromSignals() {
  Steps();  // made before any event can come
  ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

// No socket carries a console event; a program with an event loop has Qt's own end of session.
std::optional<std::intptr_t> RouteFirstEndingSignalToSocket() { return std::nullopt; }

void DrainEndingSignalSocket() {}

}  // namespace vog
