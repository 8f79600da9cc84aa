// The one way a generator window writes into the script: insert a text at the caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vog {

// Collapses the selection to its start and inserts the Windows-1252 text there as one
// undoable change (CR LF, lone CR and lone LF each start a line); the caret ends after it.
// The main window hands its editor's operation to each generator window at creation.
using InsertAtCaret = std::function<void(std::string_view text)>;

// Inserts the pieces of one generated line one after the other, each as InsertAtCaret does
// (so each raises its own change notification and the caret ends after the last), while one
// Undo takes all of them back: the user pressed one button.
using InsertPiecesAtCaret = std::function<void(const std::vector<std::string>& pieces)>;

}  // namespace vog
