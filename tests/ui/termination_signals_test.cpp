// SIGTERM ends the event loop from wherever it runs, also from inside a modal dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <csignal>

#include "app/termination_signals.h"

namespace vog::test {
namespace {

TEST(TerminationSignals, SigtermEndsTheEventLoopEvenWhileAModalDialogRuns) {
  EndEventLoopOnTerminationSignals();
  bool dialogReturned = false;
  QTimer::singleShot(0, [&] {
    QDialog dialog;
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    dialog.exec();
    dialogReturned = true;
  });
  // Fails the test instead of hanging when the signal does not end the loops.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(dialogReturned);
}

}  // namespace
}  // namespace vog::test
