// Keeping files whole when the program is told to end while it writes one.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>

namespace vog {

// Makes SIGINT, SIGTERM and SIGHUP (on Windows the console's Ctrl+C and close events) safe for
// the files being written: the temporary file of a replacement under way is removed before the
// signal ends the program, and an in-place overwrite finishes (or puts the old bytes back)
// first. A file size limit (SIGXFSZ) becomes a failing write, reported like a full disk,
// instead of ending the program. Signals ignored when the program started stay ignored. Called
// once at start-up by each program.
void ProtectFileWritesFromSignals();

// For a program with an event loop, in which every write runs to its end inside one event:
// the first of those signals only calls request, whatever is being written, and the program
// ends when its loop gets to it; a further one is handled as above. request runs inside the
// signal handler and must be async-signal-safe. Set it before ProtectFileWritesFromSignals,
// so that no signal finds the handler without it.
void SetFirstEndingSignalRequest(void (*request)(int sig));

// The same for an event loop that watches sockets: the first ending signal makes the returned
// socket readable (a native socket handle, as Qt's socket notifier takes it), and the loop
// then ends itself. nullopt where no such socket can be made. Set up once; call before
// ProtectFileWritesFromSignals.
std::optional<std::intptr_t> RouteFirstEndingSignalToSocket();
// Reads away what the signal put into that socket, so that it is no longer readable.
void DrainEndingSignalSocket();

}  // namespace vog
