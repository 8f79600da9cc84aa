// The application's wait cursor for the length of a scope.
#pragma once

#include <QGuiApplication>

namespace vog {

// Shown from construction to destruction, also when the scope ends by an exception.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace vog
