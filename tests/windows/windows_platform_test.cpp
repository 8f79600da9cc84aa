// The Windows programs' surroundings under Wine as the window tests rely on them: each platform
// plugin of the static Qt and the system's style are linked in, and each platform offers the
// fonts the layouts assume.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <string>

#include "widgets/fonts.h"

namespace {

bool OnPlatform(const char* name) { return QGuiApplication::platformName() == name; }

std::string FamilyOf(const QFont& font) { return QFontInfo(font).family().toStdString(); }

// The window tests' platform draws with the files of one folder (WINEQT_QPA_FONTDIR): the
// Liberation faces, which have the metrics of Arial and Courier New, as the Linux tests get.
TEST(OffscreenPlatform, WindowsGetTheMetricTwinsOfTheirFonts) {
  if (!OnPlatform("offscreen")) GTEST_SKIP() << "for the offscreen platform";
  EXPECT_EQ(FamilyOf(vog::DialogFont()), "Liberation Sans");
  const QFontInfo editor(vog::EditorFont(10));
  EXPECT_EQ(editor.family().toStdString(), "Liberation Mono");
  EXPECT_TRUE(editor.fixedPitch());
  // A font the folder lacks falls back to a text face, not to the math symbols face.
  EXPECT_NE(FamilyOf(QFont("No Such Family")), "DejaVu Math TeX Gyre");
}

// On the real platform the windows look like the system's: its own style plugin is linked in.
TEST(WindowsPlatform, WindowsGetTheSystemsStyle) {
  if (!OnPlatform("windows")) GTEST_SKIP() << "for the windows platform";
  EXPECT_EQ(QApplication::style()->name().toStdString(), "windowsvista");
}

// On the real platform the fonts the layouts were drawn for are the system's own: Courier New
// (under Wine standing for Liberation Mono), and for the dialogs Windows' scalable MS Sans Serif,
// Microsoft Sans Serif, at 8 points' character height of 11 pixels. The bitmap MS Sans Serif is
// there too, but Qt draws it only with the 10-point strike, which no caption was made for.
TEST(WindowsPlatform, WindowsGetTheSystemsFonts) {
  if (!OnPlatform("windows")) GTEST_SKIP() << "for the windows platform";
  const QStringList families = QFontDatabase::families();
  EXPECT_TRUE(families.contains("MS Sans Serif")) << families.join(", ").toStdString();
  EXPECT_TRUE(families.contains("Courier New"));
  const QFontInfo dialog(vog::DialogFont());
  EXPECT_EQ(dialog.family().toStdString(), "Microsoft Sans Serif");
  EXPECT_EQ(dialog.pixelSize(), 11);
  // The 10-point strike's bitmap MS Sans Serif would take 81 pixels; Windows' own buttons fit
  // their captions in 8 points' 64 or so.
  EXPECT_LE(QFontMetrics(vog::DialogFont()).horizontalAdvance("Save as DAT"), 70);
  const QFontInfo editor(vog::EditorFont(10));
  EXPECT_EQ(editor.family().toStdString(), "Courier New");
  EXPECT_TRUE(editor.fixedPitch());
}

}  // namespace
