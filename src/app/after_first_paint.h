// Running a piece of start-up work once the main window has been painted for the first time.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

namespace vog {

// Runs work once, from the event loop, right after the first paint of the window (the pass that
// paints the window and its controls): for start-up work that nothing on the first screen needs,
// so that the window shows that much sooner.
void RunAfterFirstPaint(QWidget& window, std::function<void()> work);

}  // namespace vog
