// The first termination signal turned into the end of the event loop on POSIX systems, through
// the socket the file layer's signal handler wakes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cstdint>
#include <optional>

#include "base/termination_signals.h"

namespace vog {

namespace {

std::optional<std::intptr_t> wakeUp;

}  // namespace

void RouteTerminationSignalsToEventLoop() {
  if (!wakeUp) wakeUp = RouteFirstEndingSignalToSocket();
}

void EndEventLoopOnTerminationSignals() {
  if (!wakeUp) return;
  auto* notifier = new QSocketNotifier(static_cast<qintptr>(*wakeUp), QSocketNotifier::Read,
                                       QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    DrainEndingSignalSocket();
    // Leaves every running event loop, a modal dialog's too, so the program ends even when a
    // file dialog or a message box is open.
    QCoreApplication::exit(0);
  });
}

}  // namespace vog
