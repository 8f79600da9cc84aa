// The gradient button's looks, shape and clicks, checked on what it actually paints.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "app/gradient_button.h"

namespace vog::test {
namespace {

class GradientButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    window.resize(200, 100);
    button = new GradientButton(&window);
    button->setGeometry(10, 10, 89, 25);
    button->setNormalCaption("normal");
    button->setPointerOverCaption("over");
    button->setPressedCaption("pressed");
    window.show();
  }

  void pointerEnters() {
    QEnterEvent enter(QPointF(40, 12), QPointF(50, 22), QPointF(50, 22));
    QApplication::sendEvent(button, &enter);
  }
  QImage picture() { return button->grab().toImage(); }

  QWidget window;
  GradientButton* button = nullptr;
};

bool Near(QColor actual, QColor expected, int tolerance = 12) {
  return std::abs(actual.red() - expected.red()) <= tolerance &&
         std::abs(actual.green() - expected.green()) <= tolerance &&
         std::abs(actual.blue() - expected.blue()) <= tolerance;
}

TEST_F(GradientButtonTest, EachLookHasItsCaptionOutlineAndFace) {
  const int x = 4;  // left of the caption, inside the outline and the focus ring
  EXPECT_EQ(button->look(), GradientButton::Look::Normal);
  EXPECT_EQ(button->shownCaption(), "normal");
  QImage image = picture();
  EXPECT_EQ(image.pixelColor(44, 0), QColor(192, 192, 192));
  EXPECT_TRUE(Near(image.pixelColor(x, 1), Qt::white));
  EXPECT_TRUE(Near(image.pixelColor(x, 23), QColor(128, 128, 128)));

  pointerEnters();
  EXPECT_EQ(button->look(), GradientButton::Look::PointerOver);
  EXPECT_EQ(button->shownCaption(), "over");
  image = picture();
  EXPECT_EQ(image.pixelColor(44, 0), QColor(0, 255, 255));
  EXPECT_TRUE(Near(image.pixelColor(x, 1), Qt::white));

  button->setDown(true);
  EXPECT_EQ(button->look(), GradientButton::Look::Pressed);
  EXPECT_EQ(button->shownCaption(), "pressed");
  image = picture();
  EXPECT_EQ(image.pixelColor(44, 0), QColor(192, 192, 192));
  EXPECT_TRUE(Near(image.pixelColor(x, 1), QColor(128, 128, 128)));
  EXPECT_TRUE(Near(image.pixelColor(x, 23), Qt::white));

  button->setDown(false);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(button, &leave);
  EXPECT_EQ(button->look(), GradientButton::Look::Normal);
}

TEST_F(GradientButtonTest, FocusDrawsASecondRectangleInItsColour) {
  const QColor teal(0, 128, 128);
  button->setFocusColor(teal);
  EXPECT_NE(picture().pixelColor(44, 1), teal);
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  button->setFocus();
  ASSERT_TRUE(button->hasFocus());
  const QImage image = picture();
  EXPECT_EQ(image.pixelColor(44, 1), teal);
  EXPECT_EQ(image.pixelColor(1, 12), teal);
  EXPECT_EQ(image.pixelColor(44, 0), QColor(192, 192, 192));
}

TEST_F(GradientButtonTest, CornersAreNotPartOfTheButton) {
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  EXPECT_FALSE(button->mask().contains(QPoint(0, 0)));
  EXPECT_FALSE(button->mask().contains(QPoint(0, 24)));
  EXPECT_FALSE(button->mask().contains(QPoint(88, 24)));
  EXPECT_FALSE(button->mask().contains(QPoint(88, 0)));
  EXPECT_FALSE(button->mask().contains(QPoint(1, 0)));
  EXPECT_TRUE(button->mask().contains(QPoint(1, 1)));
  EXPECT_TRUE(button->mask().contains(QPoint(87, 23)));
  EXPECT_TRUE(button->mask().contains(QPoint(44, 0)));
  EXPECT_TRUE(button->mask().contains(QPoint(0, 12)));

  // (A null point would mean the centre to QTest, so the lower left corner is used.)
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(0, 24));
  EXPECT_EQ(clicks.count(), 0);
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(44, 12));
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(GradientButtonTest, DisabledButtonIgnoresPointerAndNeverFires) {
  QSignalSpy clicks(button, &QAbstractButton::clicked);
  button->setEnabled(false);
  pointerEnters();
  EXPECT_EQ(button->look(), GradientButton::Look::Normal);
  EXPECT_EQ(button->shownCaption(), "normal");
  button->click();
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(44, 12));
  EXPECT_EQ(clicks.count(), 0);

  // Disabled while the pointer was over it: coming back does not show the hover look.
  button->setEnabled(true);
  pointerEnters();
  button->setEnabled(false);
  button->setEnabled(true);
  EXPECT_EQ(button->look(), GradientButton::Look::Normal);
}

TEST_F(GradientButtonTest, StripFaceRunsFromMoneyGreenToWhite) {
  button->setGeometry(0, 40, 160, 41);
  button->setNormalCaption(QString());
  button->setFaceColors(QColor(192, 220, 192), Qt::white);
  button->setEnabled(false);
  const QImage image = picture();
  EXPECT_TRUE(Near(image.pixelColor(80, 1), QColor(192, 220, 192)));
  EXPECT_TRUE(Near(image.pixelColor(80, 39), Qt::white));
  EXPECT_EQ(image.pixelColor(80, 40), QColor(192, 192, 192));
}

}  // namespace
}  // namespace vog::test
