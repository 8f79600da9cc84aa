// The one way a generator window writes into the script: insert at the caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vog {

// Inserts the pieces of one generated text one after the other at the main editor's caret, each
// as its insert at caret does: the selection collapses to its start and the Windows-1252 text
// goes in there (CR LF, lone CR and lone LF each start a line), the caret ends after it, and
// each piece raises its own change notification; one Undo takes all of them back, since the
// user pressed one button. The main window hands its editor's operation to each generator
// window at creation.
using InsertPiecesAtCaret = std::function<void(const std::vector<std::string>& pieces)>;

}  // namespace vog
