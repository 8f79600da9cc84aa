// The one main of the bench program: the application every benchmark runs in (Qt's offscreen
// platform unless QT_QPA_PLATFORM names another), or one of the program's child modes.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <cstdlib>
#include <optional>

#include "figures.h"

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const std::optional<std::function<int()>> child = vog::bench::ChildModeOf(argc, argv);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  if (child) return (*child)();
  return vog::bench::RunWithFigures(argc, argv);
}
