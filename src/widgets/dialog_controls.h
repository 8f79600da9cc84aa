// What the forms of the tool windows leave to code: labels sized to their text in the font at
// hand, and the items of the drop-down boxes from the lists the line builders match against.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace vog {

// Sizes every label of the window that shows a text to that text, where the form put its top
// left corner: the forms were drawn in one sans-serif face, and another one stands in wherever
// it is missing, so a label never cuts its text off nor covers more than it shows.
void FitLabelsToText(QWidget* window);

// Gives the box its items. A list-only box starts at its first item; an editable one with no
// item chosen and an empty text.
void SetItems(QComboBox* box, const QStringList& items);

// The items of a fixed list of texts.
template <class List>
QStringList ItemTexts(const List& items) {
  QStringList texts;
  for (const char* item : items) texts << QString::fromUtf8(item);
  return texts;
}

}  // namespace vog
