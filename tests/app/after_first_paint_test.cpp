// Start-up work that waits for the main window's first paint: it runs once, after the paint
// and not before, and also for a window that is shown but never painted.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/after_first_paint.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

namespace vog {
namespace {

// A window whose paints and the work are written down in the order they happen.
class Window : public QLabel {
 public:
  explicit Window(std::vector<const char*>& log) : QLabel("painted"), log_(log) {}

 protected:
  void paintEvent(QPaintEvent* event) override {
    log_.push_back("paint");
    QLabel::paintEvent(event);
  }

 private:
  std::vector<const char*>& log_;
};

TEST(RunAfterFirstPaint, RunsOnceRightAfterTheFirstPaint) {
  std::vector<const char*> log;
  Window window(log);
  RunAfterFirstPaint(window, [&log] { log.push_back("work"); });
  QCoreApplication::processEvents();
  EXPECT_TRUE(log.empty()) << "ran before the window was shown";

  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !log.empty() && log.back() == std::string("work"); }));
  EXPECT_EQ(log.front(), std::string("paint"));

  window.repaint();
  window.hide();
  window.show();
  QTest::qWait(50);
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("work")), 1);
}

TEST(RunAfterFirstPaint, AWindowThatIsNeverPaintedGetsTheWorkAllTheSame) {
  std::vector<const char*> log;
  Window window(log);
  // As for a window that starts minimised: shown, but nothing is painted.
  window.setUpdatesEnabled(false);
  RunAfterFirstPaint(window, [&log] { log.push_back("work"); });
  window.show();
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return !log.empty() && log.back() == std::string("work"); }, 5000));
  EXPECT_EQ(log.front(), std::string("work")) << "painted after all: the case is not the one meant";
}

}  // namespace
}  // namespace vog
