// The end of the Windows session ends the editor's event loop from wherever it runs, also from
// inside a modal dialog, with nothing asked: WM_QUERYENDSESSION is answered yes and
// WM_ENDSESSION leaves every loop. Needs Qt's windows platform, which has the windows that
// receive those messages.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <windows.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include "app/termination_signals.h"
#include "base/termination_signals.h"

namespace vog::test {
namespace {

TEST(SessionEnd, EndsTheEventLoopEvenWhileAModalDialogRuns) {
  if (QGuiApplication::platformName() != "windows") {
    GTEST_SKIP() << "the session's messages come to windows of Qt's windows platform only";
  }
  RouteTerminationSignalsToEventLoop();
  ProtectFileWritesFromSignals();
  EndEventLoopOnTerminationSignals();
  QWidget main;
  main.show();
  const auto window = reinterpret_cast<HWND>(main.winId());
  bool dialogReturned = false;
  LRESULT mayEnd = 0;
  QTimer::singleShot(0, [&] {
    QDialog dialog(&main);
    QTimer::singleShot(100, [&] {
      // What Windows sends every top-level window when the user logs off.
      mayEnd = ::SendMessageW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
      ::SendMessageW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    });
    dialog.exec();
    dialogReturned = true;
  });
  // Fails the test instead of hanging when the session's end does not end the loops.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(99); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(mayEnd, TRUE) << "the program asked to keep the session";
  EXPECT_TRUE(dialogReturned);
}

}  // namespace
}  // namespace vog::test
