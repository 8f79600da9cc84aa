// Withholds ShortcutOverride requests for one key combination so its shortcut always fires.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/application_shortcut.h"

#include <QApplication>
#include <QKeyEvent>

namespace vog {

ApplicationShortcut::ApplicationShortcut(const QKeySequence& keys, QObject* parent)
    : QObject(parent), keys_(keys) {}

bool ApplicationShortcut::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && QApplication::activeModalWidget() == nullptr) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!keys_.isEmpty() && QKeySequence(key->keyCombination()) == keys_) {
      // Not delivered and not accepted, so the shortcut map takes the key.
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace vog
