// The info text of the tool windows: a multi-line box the user reads but never types into.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPlainTextEdit>

namespace vog {

// Disabled, without scroll bars, on the button face, its text in the classic desktop's
// grey-text colour, which reads far better than a style's faint disabled text.
class InfoTextBox : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit InfoTextBox(QWidget* parent = nullptr);
};

}  // namespace vog
