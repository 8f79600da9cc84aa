// Creating the application object, which connects to the display, without Qt's abort.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <memory>

namespace vog {

// Creates the QApplication. Where no graphical display can be opened, Qt would end the process
// with SIGABRT after several lines of diagnostics; instead the editor says in one line that it
// needs a display and exits with status 1. Any other failure of Qt's platform plugin is shown
// with Qt's own messages, and also exits with status 1. Qt's messages from a start that works
// are passed on unchanged once the application exists. argc must outlive the application.
std::unique_ptr<QApplication> CreateApplicationOnDisplay(int& argc, char** argv);

}  // namespace vog
