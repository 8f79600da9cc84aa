// Typing into a widget as a keyboard layout delivers it: each character as the text of a key
// press and release, Enter for "\n". QTest's own key clicks know only ASCII keys.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace vog::test {

inline void TypeText(QWidget* widget, const QString& text) {
  for (const QChar ch : text) {
    const bool enter = ch == '\n';
    const int key = enter ? int(Qt::Key_Return) : int(Qt::Key_unknown);
    const QString typed = enter ? QString("\r") : QString(ch);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
    QCoreApplication::sendEvent(widget, &release);
  }
}

}  // namespace vog::test
