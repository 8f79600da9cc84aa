// Font families looked up once: a family that is not installed would otherwise send every new
// font of it through the system's fallback search, the costliest step of start-up.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/fonts.h"

#include <QFontDatabase>
#include <QString>
#include <QStringList>

namespace vog {
namespace {

constexpr int kDialogPointSize = 8;

// The first of the families that is installed under that very name (an alias such as Arial
// for Liberation Sans would cost a fallback search on every use) and, given a point size, can
// be drawn at it; "" to leave the choice to the style hint. A bitmap family offers a few sizes
// only, and on Windows Qt cannot reach MS Sans Serif's 8-point strike at all: it lists each strike
// by its cell height (13 pixels: "10 points") and asks the system for that as the character height,
// which is the 10-point strike's. Such a family is passed over for its scalable twin.
QString FirstInstalled(const QStringList& families, int pointSize = 0) {
  const QStringList installed = QFontDatabase::families();
  for (const QString& family : families) {
    if (!installed.contains(family)) continue;
    if (pointSize == 0 || QFontDatabase::isScalable(family) ||
        QFontDatabase::pointSizes(family).contains(pointSize)) {
      return family;
    }
  }
  return QString();
}

// With an installed family nothing else is set: a font that QScintilla builds from a style
// (family, size, weight, slant) and then draws through the widget takes the widget font's
// other settings, so any further setting here would make it a second font to load. The style
// hint only picks a stand-in when no family is installed.
QFont FontOf(const QString& family, QFont::StyleHint hint, int pointSize) {
  QFont font;
  if (family.isEmpty()) {
    font.setStyleHint(hint);
  } else {
    font.setFamily(family);
  }
  font.setPointSize(pointSize);
  return font;
}

}  // namespace

QFont DialogFont() {
  // Microsoft Sans Serif is Windows' scalable MS Sans Serif, with its metrics.
  static const QString family = FirstInstalled(
      {"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"}, kDialogPointSize);
  return FontOf(family, QFont::SansSerif, kDialogPointSize);
}

QFont EditorFont(int pointSize) {
  static const QString family = FirstInstalled({"Courier New", "Liberation Mono"});
  QFont font = FontOf(family, QFont::TypeWriter, pointSize);
  if (family.isEmpty()) font.setFixedPitch(true);
  return font;
}

}  // namespace vog
