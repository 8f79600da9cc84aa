// The wait cursor as an override of every window's cursor.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/wait_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vog {

// Qt hands the cursor to the window system at once (on X11 the request is flushed), so it
// shows while the command keeps the event loop busy.
WaitCursor::WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

WaitCursor::~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace vog
