// Ending the editor cleanly when the Windows session ends.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/termination_signals.h"

namespace vog {

// A program with windows and no console gets no console events and no signals on Windows: the
// session asks it to end with WM_QUERYENDSESSION and WM_ENDSESSION, which Qt's windows platform
// answers itself (commitDataRequest, then aboutToQuit and the end of every event loop, a modal
// dialog's included). Nothing is asked and nothing saved, as on the first SIGTERM elsewhere.
// Those messages come between events, and every write runs to its end inside one event, so no
// write is cut short by them; a temporary file of a write that Windows kills outright vanishes
// with the program's handle on it (the file layer marks it for deletion while it is open).
void RouteTerminationSignalsToEventLoop() {}

void EndEventLoopOnTerminationSignals() {}

}  // namespace vog
