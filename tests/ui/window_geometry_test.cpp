// The main window's place and client area at start and when the user resizes it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include "app/gradient_button.h"
#include "editor/script_editor.h"
#include "shell_fixture.h"

namespace vog::test {
namespace {

// The part of the main window below its menu bar, in the window's coordinates.
QRect ClientBelowMenuBar() {
  const int top = Form1->menuBar()->geometry().bottom() + 1;
  return QRect(0, top, Form1->width(), Form1->height() - top);
}

// A control's rectangle relative to the client area below the menu bar.
QRect InClient(const QWidget* control) {
  const QRect inWindow(control->mapTo(Form1, QPoint(0, 0)), control->size());
  return inWindow.translated(-ClientBelowMenuBar().topLeft());
}

// Resizes the main window so that the area below the menu bar gets the given size, and waits
// for a window manager to carry it out.
void ResizeClientBelowMenuBarTo(const QSize& size) {
  Form1->resize(size.width(), size.height() + ClientBelowMenuBar().top());
  EXPECT_TRUE(QTest::qWaitFor([&] { return ClientBelowMenuBar().size() == size; }))
      << "client below the menu bar stayed " << ClientBelowMenuBar().width() << " x "
      << ClientBelowMenuBar().height();
}

TEST_F(WindowGeometry, MainWindowStartsWithTheDesignedClientAreaBelowItsMenuBar) {
  EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(725, 102));
  EXPECT_EQ(ClientBelowMenuBar().size(), QSize(435, 645));
  EXPECT_EQ(InClient(Form1->centralWidget()), QRect(0, 0, 435, 626));
  EXPECT_EQ(InClient(MainEditor()), QRect(0, 152, 433, 473));
  // Right below the editor's last row, and no gap beneath the status bar either.
  EXPECT_EQ(InClient(Control<QStatusBar>(Form1, "StatusBar1")), QRect(0, 626, 435, 19));
}

TEST_F(WindowGeometry, ResizingMovesOnlyTheEditorsRightEdgeAndTheStatusBar) {
  const QRect image = Control<QLabel>(Form1, "Image1")->geometry();
  const QRect strip = Control<GradientButton>(Form1, "EButton1")->geometry();
  const QRect decode = Control<GradientButton>(Form1, "Decode")->geometry();
  const QRect button2 = Control<GradientButton>(Form1, "Button2")->geometry();
  const QRect button3 = Control<GradientButton>(Form1, "Button3")->geometry();

  // Taller opens a gap above the status bar: the editor keeps its height.
  ResizeClientBelowMenuBarTo(QSize(635, 845));
  EXPECT_EQ(InClient(MainEditor()), QRect(0, 152, 633, 473));
  EXPECT_EQ(InClient(Control<QStatusBar>(Form1, "StatusBar1")), QRect(0, 826, 635, 19));
  EXPECT_EQ(Control<QLabel>(Form1, "Image1")->geometry(), image);
  EXPECT_EQ(Control<GradientButton>(Form1, "EButton1")->geometry(), strip);
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->geometry(), decode);
  EXPECT_EQ(Control<GradientButton>(Form1, "Button2")->geometry(), button2);
  EXPECT_EQ(Control<GradientButton>(Form1, "Button3")->geometry(), button3);

  // Shorter ends the editor at the status bar, so that nothing of it hides behind.
  ResizeClientBelowMenuBarTo(QSize(300, 500));
  EXPECT_EQ(InClient(MainEditor()), QRect(0, 152, 298, 329));
  EXPECT_EQ(InClient(Control<QStatusBar>(Form1, "StatusBar1")), QRect(0, 481, 300, 19));
}

}  // namespace
}  // namespace vog::test
