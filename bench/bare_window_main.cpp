// The start-up reference: one empty QMainWindow holding a QsciScintilla, and nothing else.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setCentralWidget(new QsciScintilla);
  // The size of the editor's main window, so that both paint as much.
  window.resize(443, 699);
  window.show();
  return QApplication::exec();
}
