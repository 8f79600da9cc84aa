// The editable drop-down box of the tool windows: it keeps exactly what is typed.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace vog {

// Editable from its construction on: it never completes a text and never adds a typed text
// to its items. The forms use it wherever a box takes free text beside its items.
class FreeTextComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit FreeTextComboBox(QWidget* parent = nullptr);
};

}  // namespace vog
