// Ending the program cleanly when the desktop session or a terminal asks it to stop.
#pragma once

namespace vog {

// From now on SIGTERM (a session logging out, `kill`) and SIGINT (Ctrl+C in the terminal that
// started the program) end the event loop, as closing the main window does: nothing is asked
// and nothing saved, but the windows are taken down in order and the exit status is 0. The
// signal only wakes the event loop; the ending itself runs there, between two events. Does
// nothing on systems without POSIX signals.
void EndEventLoopOnTerminationSignals();

}  // namespace vog
