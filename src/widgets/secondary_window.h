// The base of every secondary window: a top-level window that closing only hides.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

namespace vog {

// Shown without being modal, hidden (never destroyed) when closed, so it keeps its inputs
// for the whole run; it is no reason for the program to keep running once the main window
// is gone. Each window derives its own class with its own controls and handlers.
class SecondaryWindow : public QWidget {
  Q_OBJECT

 public:
  // objectName is the window's instance name (Form3, AiD, ...); outer its rectangle on the
  // screen with a classic frame included: the frame's corner goes there, and the client area
  // is what such a frame leaves of the size (PlaceInClassicFrame).
  SecondaryWindow(const char* objectName, const QString& title, const QRect& outer,
                  QWidget* parent = nullptr);
};

}  // namespace vog
