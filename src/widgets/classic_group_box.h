// A group frame drawn the classic way: its caption sits on the frame's top line.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>

namespace vog {

// The windows' layouts put a frame's first control 16 pixels below its top. The frame's line
// runs through the middle of the caption, and both end above that row, so the controls sit
// inside the frame, clear of its line and caption, whatever the widget style draws for a
// QGroupBox (Fusion puts the line below the caption, right where the controls are).
class ClassicGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  explicit ClassicGroupBox(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace vog
