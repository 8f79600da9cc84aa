// The main window at start: controls and their places, tab order, focus, status bar.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

#include "app/gradient_button.h"
#include "editor/script_editor.h"
#include "shell_fixture.h"

namespace vog::test {
namespace {

TEST_F(ShellTest, ControlsSitWhereDesignedAtStart) {
  struct Place {
    const char* name;
    QRect geometry;
  };
  const Place places[] = {
      {"Image1", {0, 0, 433, 113}},    {"EButton1", {0, 112, 433, 41}},
      {"Decode", {8, 120, 89, 25}},    {"Button2", {184, 120, 81, 25}},
      {"Button3", {344, 120, 81, 25}}, {"SynMemo1", {0, 152, 433, 473}},
  };
  for (const Place& place : places) {
    auto* control = Form1->findChild<QWidget*>(place.name);
    ASSERT_NE(control, nullptr) << place.name;
    EXPECT_EQ(control->parentWidget(), Form1->centralWidget()) << place.name;
    EXPECT_EQ(control->geometry(), place.geometry) << place.name;
  }
  EXPECT_EQ(Control<QStatusBar>(Form1, "StatusBar1")->height(), 19);
  EXPECT_EQ(Control<QStatusBar>(Form1, "StatusBar1")->objectName(), "StatusBar1");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->width(), 100);
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count");
  EXPECT_EQ(Control<QLabel>(Form1, "Image1")->pixmap().size(), QSize(433, 113));
}

TEST_F(ShellTest, MainWindowOpensWithCaptionAndFont) {
  EXPECT_EQ(Form1->objectName(), "Form1");
  EXPECT_EQ(Form1->windowTitle(), "Vog-ERV/ORD Decoder");
  // MS Sans Serif, or on a system without it Arial's metric twin, named as installed.
  EXPECT_THAT(Form1->font().family().toStdString(),
              testing::AnyOf("MS Sans Serif", "Arial", "Liberation Sans"));
  EXPECT_EQ(QFontInfo(Form1->font()).family(), Form1->font().family());
  EXPECT_EQ(Form1->font().pointSize(), 8);
  EXPECT_TRUE(Form1->isVisible());
  EXPECT_EQ(Form1->menuBar()->objectName(), "MainMenu1");
}

TEST_F(ShellTest, EditorHasFocusAndTabWalksToTheThreeButtons) {
  EXPECT_EQ(Form1->focusWidget(), MainEditor());

  std::vector<QString> order;
  QWidget* widget = MainEditor();
  do {
    if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(Form1) &&
        widget->isEnabled() && widget->window() == Form1) {
      order.push_back(widget->objectName());
    }
    widget = widget->nextInFocusChain();
  } while (widget != MainEditor());
  EXPECT_EQ(order, (std::vector<QString>{"SynMemo1", "Decode", "Button2", "Button3"}));
}

TEST_F(ShellTest, StripIsADisabledDecorationAndButtonsShowTheirStartTexts) {
  EXPECT_FALSE(Control<GradientButton>(Form1, "EButton1")->isEnabled());
  EXPECT_EQ(Control<GradientButton>(Form1, "EButton1")->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(Control<GradientButton>(Form1, "EButton1")->text().isEmpty());
  // The buttons lie on top of the strip.
  const auto children = Form1->centralWidget()->children();
  EXPECT_LT(children.indexOf(Control<GradientButton>(Form1, "EButton1")),
            children.indexOf(Control<GradientButton>(Form1, "Decode")));

  const std::pair<GradientButton*, QString> buttons[] = {
      {Control<GradientButton>(Form1, "Decode"), "Decoden"},
      {Control<GradientButton>(Form1, "Button2"), "Save as DAT"},
      {Control<GradientButton>(Form1, "Button3"), "To the Top"}};
  for (const auto& [button, text] : buttons) {
    EXPECT_EQ(button->normalCaption(), text);
    EXPECT_EQ(button->pointerOverCaption(), text);
    EXPECT_EQ(button->pressedCaption(), text);
  }
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->focusColor(), QColor(0, 255, 255));
  EXPECT_EQ(Control<GradientButton>(Form1, "Button2")->focusColor(), QColor(0, 255, 255));
  EXPECT_EQ(Control<GradientButton>(Form1, "Button3")->focusColor(), QColor(0, 128, 128));
}

TEST_F(ShellTest, AnEditRefreshesTheRowCount) {
  MainEditor()->insertAtCaret("a\rb\rc");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count 3");
  // Clearing raises no change, but "Neu" shows the count of the empty document all the same.
  choose("Clear1");
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count 0");
}

TEST_F(ShellTest, ToTheTopScrollsButKeepsTheCaret) {
  std::string lines;
  for (int i = 0; i < 300; ++i) lines += "line\r";
  MainEditor()->insertAtCaret(lines);
  int caretLine = 0, caretIndex = 0;
  MainEditor()->getCursorPosition(&caretLine, &caretIndex);
  ASSERT_GT(MainEditor()->firstVisibleLine(), 0);

  Control<GradientButton>(Form1, "Button3")->click();
  EXPECT_EQ(MainEditor()->firstVisibleLine(), 0);
  int lineAfter = 0, indexAfter = 0;
  MainEditor()->getCursorPosition(&lineAfter, &indexAfter);
  EXPECT_EQ(lineAfter, caretLine);
}

// The main window opens only the windows it was handed; built alone, as the benchmarks build
// it, its window items show nothing and fail nowhere.
TEST(MainWindowAlone, ItemsOfWindowsItWasNotHandedDoNothing) {
  ScriptedDialogs dialogs;
  TForm1 window(dialogs);
  window.show();
  for (const char* item :
       {"Help1", "StreetHelper1", "Suchen1", "GoalDefiner1", "MapOptions1", "AIDefenser1"}) {
    window.menuAction(item)->trigger();
  }
  for (const QWidget* shown : QApplication::topLevelWidgets()) {
    if (shown->isVisible()) {
      EXPECT_EQ(shown, &window) << shown->objectName().toStdString();
    }
  }
  EXPECT_TRUE(dialogs.errors.isEmpty());
}

}  // namespace
}  // namespace vog::test
