// Test runner for window tests: Qt's offscreen platform with the tests' screen unless told
// otherwise, then GoogleTest.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char* argv[]) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", VOG_TEST_PLATFORM);
  QApplication app(argc, argv);
  QApplication::setApplicationName("Vog-ERV/ORD Decoder");
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
