// Loaded into a program (LD_PRELOAD) to time its start: when the first paint of its main window
// is done, writes the monotonic clock in nanoseconds to standard output and ends the process at
// once.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

[[noreturn]] void ReportAndExit() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  char line[32];
  const int length =
      std::snprintf(line, sizeof line, "%lld\n",
                    static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec);
  if (write(STDOUT_FILENO, line, static_cast<std::size_t>(length)) != length) _exit(1);
  _exit(0);
}

// Sees the first paint event of a widget in a shown main window; the window's other widgets
// are painted in the same pass, and the zero timer fires once that pass is over.
class FirstPaintWatch : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()) {
      const QWidget* window = static_cast<QWidget*>(watched)->window();
      if (window->inherits("QMainWindow") && window->isVisible()) {
        seen_ = true;
        QTimer::singleShot(0, [] { ReportAndExit(); });
      }
    }
    return false;
  }

 private:
  bool seen_ = false;
};

void WatchForTheFirstPaint() {
  QCoreApplication::instance()->installEventFilter(new FirstPaintWatch);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForTheFirstPaint)
