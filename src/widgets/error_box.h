// The error box and the wrapper through which every command handler is connected.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <exception>
#include <string_view>
#include <utility>

#include "base/vog_error.h"
#include "widgets/user_dialogs.h"

class QWidget;

namespace vog {

// Shows a failure's message in the error box, with the full stop rule applied.
void ShowErrorBox(QWidget* parent, UserDialogs& dialogs, std::string_view message);

// Wraps a handler so that a failure ends only the command: the error box shows its message
// and control returns to the event loop. Commands themselves never catch; this is the one
// place that does, so the program survives anything a command throws.
template <class F>
auto Guarded(QWidget* parent, UserDialogs& dialogs, F handler) {
  return [parent, &dialogs, handler = std::move(handler)]() {
    try {
      OutOfMemoryAsVogError(handler);
    } catch (const VogError& error) {
      ShowErrorBox(parent, dialogs, error.message());
    } catch (const std::exception& error) {
      ShowErrorBox(parent, dialogs, error.what());
    } catch (...) {
      ShowErrorBox(parent, dialogs, "Unbekannter Fehler");
    }
  };
}

// Connects the sender's signal to a handler of the window through Guarded.
template <class Window, class Sender, class Signal>
void ConnectGuarded(Window* window, UserDialogs& dialogs, Sender* sender, Signal signal,
                    void (Window::*handler)()) {
  QObject::connect(sender, signal, window,
                   Guarded(window, dialogs, [window, handler] { (window->*handler)(); }));
}

}  // namespace vog
