// Start-up of the editor: --help and --version, the application, its seven windows, the event
// loop.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <memory>
#include <optional>

#include "app/after_first_paint.h"
#include "app/display_connection.h"
#include "app/main_window.h"
#include "app/start_options.h"
#include "app/termination_signals.h"
#include "app/windows.h"
#include "base/termination_signals.h"
#include "widgets/user_dialogs.h"

#ifndef VOG_APP_ID
#define VOG_APP_ID "vog-editor"
#endif
#ifndef VOG_VERSION
#define VOG_VERSION "unknown"
#endif

namespace {

// The icon of every window, from the sizes built into the program ("16.png" is 16 x 16).
// Qt decodes each picture as it is added, the big ones most of the cost.
QIcon ApplicationIcon() {
  QIcon icon;
  for (const QString& file : QDir(":/icons").entryList(QDir::Files)) {
    const int side = file.section('.', 0, 0).toInt();
    icon.addFile(":/icons/" + file, QSize(side, side));
  }
  return icon;
}

}  // namespace

int main(int argc, char* argv[]) {
  // Answered before anything else, so they work without a display.
  if (const std::optional<int> status = vog::AnswerInformationOption(argc, argv)) return *status;
  // One signal handler, the file layer's: it keeps writes whole, and hands the first
  // termination signal to the event loop.
  vog::RouteTerminationSignalsToEventLoop();
  vog::ProtectFileWritesFromSignals();
  const std::unique_ptr<QApplication> app = vog::CreateApplicationOnDisplay(argc, argv);
  // The name, not the display name: Qt would append a display name to every window title.
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  QApplication::setApplicationVersion(VOG_VERSION);
  // Lets the desktop match the windows to the installed desktop entry and its icon.
  QGuiApplication::setDesktopFileName(VOG_APP_ID);
  vog::EndEventLoopOnTerminationSignals();
  vog::QtUserDialogs dialogs;
  vog::CreateApplicationWindows(dialogs, vog::SecondaryWindows::AfterTheFirstPaint);
  // Set once the main window is on the screen: reading the pictures would hold up its first
  // paint, and Qt hands the icon to windows already shown.
  vog::RunAfterFirstPaint(*vog::Form1, [] { QApplication::setWindowIcon(ApplicationIcon()); });
  vog::Form1->show();
  const int result = QApplication::exec();
  vog::DestroyApplicationWindows();
  return result;
}
