// The base of every secondary window: a top-level window in the dialog font that closing only
// hides.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QWidget>

namespace vog {

// Shown without being modal, hidden (never destroyed) when closed, so it keeps its inputs
// for the whole run; it is no reason for the program to keep running once the main window
// is gone. Each window derives its own class; its Designer form names it (Form3, AiD, ...),
// titles it, holds its controls and gives its client area the size that a classic desktop
// frame (a sizeable border on each side, 30 pixels of it in height with the title bar, 8 in
// width) leaves of the window's listed outer size.
class SecondaryWindow : public QWidget {
  Q_OBJECT

 public:
  explicit SecondaryWindow(QWidget* parent = nullptr);

 protected:
  // Once the form is set up: puts the frame's top-left corner at frameTopLeft with the client
  // area as large as the form made it, and keeps the window on the screen, never smaller than
  // that, since its controls stand at fixed places.
  void placeOnScreen(QPoint frameTopLeft);
};

}  // namespace vog
