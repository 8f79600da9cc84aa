// Start-up of the editor: the application, its seven windows, the event loop.
#include <QApplication>

#include "app/main_window.h"
#include "widgets/user_dialogs.h"
#include "app/windows.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The name, not the display name: Qt would append a display name to every window title.
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  vog::QtUserDialogs dialogs;
  vog::CreateApplicationWindows(dialogs);
  vog::Form1->show();
  const int result = QApplication::exec();
  vog::DestroyApplicationWindows();
  return result;
}
