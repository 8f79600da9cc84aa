// The base of the four generator windows: what each one writes into and reports failures to.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "editor/insert_at_caret.h"
#include "widgets/error_box.h"
#include "widgets/secondary_window.h"

namespace vog {

class UserDialogs;

// A secondary window that writes the lines it builds into the script only through the insert
// operation it was handed at creation, and whose handlers end only their own command when they
// fail, with the message in the error box of the dialogs it was handed.
class GeneratorWindow : public SecondaryWindow {
 protected:
  GeneratorWindow(UserDialogs& dialogs, InsertPiecesAtCaret insertPieces, QWidget* parent)
      : SecondaryWindow(parent), dialogs_(dialogs), insertPieces_(std::move(insertPieces)) {}

  // Runs the window's handler on each of the sender's signals, guarded.
  template <class Window, class Sender, class Signal>
  void bind(Sender* sender, Signal signal, void (Window::*handler)()) {
    ConnectGuarded(static_cast<Window*>(this), dialogs_, sender, signal, handler);
  }

  // Inserts the pieces one after the other at the main editor's caret; one Undo takes all of
  // them back.
  void insertIntoScript(const std::vector<std::string>& pieces) const { insertPieces_(pieces); }

  // Where the window's questions and failures go.
  UserDialogs& dialogs_;

 private:
  InsertPiecesAtCaret insertPieces_;
};

}  // namespace vog
