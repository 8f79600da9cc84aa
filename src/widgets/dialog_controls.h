// Building the controls of the small tool windows at their designed places.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <initializer_list>

#include "widgets/fonts.h"  // the tool windows set DialogFont() on themselves

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace vog {

// A label sized to its text with its top left corner at `at`.
QLabel* AddLabel(QWidget* parent, const char* name, QPoint at, const QString& text);
// A push button that Enter and Space both press, as on the desktop the windows come from.
QPushButton* AddButton(QWidget* parent, const char* name, const QRect& place, const QString& text);
QLineEdit* AddLineEdit(QWidget* parent, const char* name, const QRect& place);
// A frame with its caption on its top line; the controls it holds are placed relative to it,
// from 16 pixels down.
QGroupBox* AddGroupBox(QWidget* parent, const char* name, const QRect& place,
                       const QString& caption);

// A drop-down box of the standard height at `at`. An editable one keeps exactly what is typed:
// it never completes a text and never adds it to its items. It starts with no item chosen and
// an empty text; a list-only one starts at its first item.
QComboBox* AddComboBox(QWidget* parent, const char* name, QPoint at, int width, bool editable,
                       const QStringList& items);

// Makes a multi-line box an info text the user reads but never types into: disabled, without
// scroll bars, on the button face, its text in the classic desktop's grey-text colour, which
// reads far better than a style's faint disabled text.
void ShowAsInfoText(QPlainTextEdit* box);

// Sets the keyboard tab order to the order of the list.
void SetTabOrder(std::initializer_list<QWidget*> order);

// The items of a fixed list of texts.
template <class List>
QStringList ItemTexts(const List& items) {
  QStringList texts;
  for (const char* item : items) texts << QString::fromUtf8(item);
  return texts;
}

}  // namespace vog
