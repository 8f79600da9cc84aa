// The real message boxes: wide enough for the application's whole title on a short message.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "widgets/user_dialogs.h"

namespace vog::test {
namespace {

// Shows a box through the dialogs and presses its OK button; returns the box's width.
int WidthOfShownBox(const std::function<void(QtUserDialogs&)>& show, QString* title) {
  int width = 0;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || width != 0) return;
    width = box->width();
    *title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  poll.start(10);
  QtUserDialogs dialogs;
  show(dialogs);
  return width;
}

TEST(MessageBoxes, LeaveRoomForTheWholeTitleBesideTheTitleBarsButtons) {
  const std::function<void(QtUserDialogs&)> boxes[] = {
      [](QtUserDialogs& d) { d.showError(nullptr, "x."); },
      [](QtUserDialogs& d) { d.showMessage(nullptr, "x"); },
  };
  QFont captionFont = QApplication::font("QMdiSubWindowTitleBar");
  captionFont.setBold(true);
  for (const auto& show : boxes) {
    QString title;
    const int width = WidthOfShownBox(show, &title);
    EXPECT_EQ(title, "Vog-ERV/ORD Decoder");
    // The title, and beside it a window icon and three title-bar buttons of 24 pixels each.
    EXPECT_GE(width, QFontMetrics(captionFont).horizontalAdvance(title) + 4 * 24);
  }
}

}  // namespace
}  // namespace vog::test
