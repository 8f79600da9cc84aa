// The first termination signal ends the event loop from wherever it runs, also from inside a
// modal dialog, through the file layer's one signal handler.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <csignal>

#include "app/termination_signals.h"
#include "base/termination_signals.h"

namespace vog::test {
namespace {

class TerminationSignals : public ::testing::TestWithParam<int> {};

TEST_P(TerminationSignals, EndTheEventLoopEvenWhileAModalDialogRuns) {
  RouteTerminationSignalsToEventLoop();
  ProtectFileWritesFromSignals();
  EndEventLoopOnTerminationSignals();
  const int sig = GetParam();
  bool dialogReturned = false;
  QTimer::singleShot(0, [&] {
    QDialog dialog;
    QTimer::singleShot(0, [sig] { std::raise(sig); });
    dialog.exec();
    dialogReturned = true;
  });
  // Fails the test instead of hanging when the signal does not end the loops.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(dialogReturned);
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationSignals, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
}  // namespace vog::test
