// How the tool windows draw their info texts and group frames: grey text that reads on the
// button face, and frames whose line and caption end above the controls they hold.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <algorithm>
#include <vector>

#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/village_builder_window.h"
#include "ui/shell_fixture.h"

namespace vog::test {
namespace {

QImage Grab(QWidget* widget) {
  return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The window's look needs it shown: a style polishes a widget before its first showing.
void Show(QWidget* window) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
}

TEST_F(ShellTest, InfoTextsAreDrawnInTheClassicGreyTextColourOnTheButtonFace) {
  Show(Form3);
  Show(Form5);
  for (QPlainTextEdit* info :
       {Control<QPlainTextEdit>(Form5, "Memo1"), Control<QPlainTextEdit>(Form3, "Memo2")}) {
    SCOPED_TRACE(info->window()->objectName().toStdString());
    ASSERT_FALSE(info->isEnabled());
    const QImage pixels = Grab(info->viewport());
    const QRgb face = info->palette().color(QPalette::Disabled, QPalette::Button).rgb();
    EXPECT_EQ(pixels.pixel(pixels.width() - 2, pixels.height() - 2), face) << "background";
    // The glyphs' solid pixels take the text colour; their smoothed edges lie between it and
    // the face.
    int darkest = 255;
    for (int y = 0; y < pixels.height(); ++y) {
      for (int x = 0; x < pixels.width(); ++x)
        darkest = std::min(darkest, qGray(pixels.pixel(x, y)));
    }
    EXPECT_GE(darkest, 109);
    EXPECT_LE(darkest, 112);
  }
}

// Whether a pixel row of the image, apart from the frame's two edge columns on either side,
// is all background.
bool RowIsClear(const QImage& image, int y, QRgb background) {
  for (int x = 2; x < image.width() - 2; ++x) {
    if (image.pixel(x, y) != background) return false;
  }
  return true;
}

TEST_F(ShellTest, GroupFramesEndTheirLineAndCaptionAboveTheControlsAtSixteen) {
  const std::vector<QGroupBox*> frames{
      Control<QGroupBox>(Form3, "GroupBox1"), Control<QGroupBox>(Form3, "GroupBox2"),
      Control<QGroupBox>(Form3, "GroupBox3"), Control<QGroupBox>(Form5, "GroupBox1"),
      Control<QGroupBox>(AiD, "GroupBox1")};
  for (QWidget* window :
       {static_cast<QWidget*>(Form3), static_cast<QWidget*>(Form5), static_cast<QWidget*>(AiD)}) {
    Show(window);
  }
  for (QGroupBox* frame : frames) {
    SCOPED_TRACE(frame->window()->objectName().toStdString() + " " +
                 frame->objectName().toStdString());
    // The frame alone, without the controls it holds.
    const QList<QWidget*> held = frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* control : held) control->hide();
    const QImage pixels = Grab(frame);
    for (QWidget* control : held) control->show();

    const QRgb background = pixels.pixel(pixels.width() / 2, pixels.height() / 2);
    for (int y = 16; y < pixels.height() - 2; ++y) {
      EXPECT_TRUE(RowIsClear(pixels, y, background)) << "row " << y;
    }
    // The line runs above, at the right end too, and the caption is drawn there.
    int lineRows = 0;
    for (int y = 0; y < 16; ++y) lineRows += pixels.pixel(pixels.width() - 4, y) != background;
    EXPECT_GE(lineRows, 1) << "no frame line above row 16";
    bool caption = false;
    for (int y = 0; y < 16 && !caption; ++y) {
      for (int x = 8; x < 20 && !caption; ++x) caption = qGray(pixels.pixel(x, y)) < 128;
    }
    EXPECT_TRUE(caption) << "no caption above row 16";
  }
}

}  // namespace
}  // namespace vog::test
