// Watches a window for its first paint and then queues the work it was handed.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/after_first_paint.h"

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <utility>

namespace vog {
namespace {

// A window that is never painted (one that starts minimised) gets the work this long after it
// was shown.
constexpr int kUnpaintedMs = 1000;

// Sees the window's first paint event; the window's controls are painted in the same pass, and
// the queued work runs once that pass is over. Deletes itself with the window, or after the work.
class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& window, std::function<void()> work)
      : QObject(&window), work_(std::move(work)) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !queued_) {
      QTimer::singleShot(kUnpaintedMs, this, [this] { runOnce(); });
    } else if (event->type() == QEvent::Paint && !queued_) {
      queued_ = true;
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] { runOnce(); });
    }
    return false;
  }

 private:
  void runOnce() {
    if (!work_) return;
    const std::function<void()> work = std::exchange(work_, nullptr);
    parent()->removeEventFilter(this);
    deleteLater();
    work();
  }

  std::function<void()> work_;
  bool queued_ = false;
};

}  // namespace

void RunAfterFirstPaint(QWidget& window, std::function<void()> work) {
  new FirstPaintWatch(window, std::move(work));
}

}  // namespace vog
