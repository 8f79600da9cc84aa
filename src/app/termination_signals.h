// Ending the program cleanly when the desktop session or a terminal asks it to stop.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace vog {

// Makes the first SIGTERM (a session logging out, `kill`), SIGINT (Ctrl+C in the terminal that
// started the program) or SIGHUP (that terminal closed) end the event loop, as closing the main
// window does: nothing is asked and nothing saved, the windows are taken down in order and the
// exit status is 0. A file being written at that moment is written to its end first, since
// every write runs inside one event; a second signal before the loop has ended is handled by
// the file layer's protection (the program ends at once, leaving no temporary file behind).
// Call before ProtectFileWritesFromSignals and before the application object exists; a signal
// that comes early waits until EndEventLoopOnTerminationSignals has connected the loop.
// Does nothing where the file layer can make no socket for the signal to wake.
void RouteTerminationSignalsToEventLoop();

// Once the application object exists: the first termination signal, also one that came
// before this call, ends the event loop, a modal dialog's loop included.
void EndEventLoopOnTerminationSignals();

}  // namespace vog
