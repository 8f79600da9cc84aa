// The script editor shown in a window of its own, as the main window holds it: the fixture of
// the tests that drive the editor widget without the rest of the program.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QSize>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest/QTest>
#include <memory>

#include "editor/script_editor.h"

namespace vog::test {

class ShownEditorTest : public testing::Test {
 protected:
  void SetUp() override { showEditor(); }

  // Shows the window at that size, with `below` (if any) laid out under the editor, and waits
  // until the window system has exposed it.
  void showEditor(QSize size = {500, 400}, QWidget* below = nullptr) {
    window_ = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window_.get());
    editor_ = new ScriptEditor;
    layout->addWidget(editor_);
    if (below != nullptr) layout->addWidget(below);
    window_->resize(size);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  std::unique_ptr<QWidget> window_;
  ScriptEditor* editor_ = nullptr;
};

}  // namespace vog::test
