// Lets an application-wide shortcut win over the focused control's own use of the key.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeySequence>
#include <QObject>

namespace vog {

// Installed on the application: when the focused control of any of our windows asks to keep
// the key combination for itself (a ShortcutOverride), the request is withheld, so the
// shortcut fires instead. While a modal dialog is open nothing is changed, and the shortcut
// stays blocked as Qt blocks it.
class ApplicationShortcut : public QObject {
  Q_OBJECT

 public:
  ApplicationShortcut(const QKeySequence& keys, QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QKeySequence keys_;
};

}  // namespace vog
