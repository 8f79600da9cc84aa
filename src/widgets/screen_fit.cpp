// Fitting a window's frame into its screen's available area, each time the window is shown.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/screen_fit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QObject>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "widgets/window_placement.h"

namespace vog {

namespace {

// One axis of FitFrameIntoArea: the start and length of the fitted span.
struct Span {
  int start;
  int length;
};

Span FitSpan(int start, int length, int minimum, int areaStart, int areaLength) {
  if (length > areaLength) length = std::max(areaLength, minimum);
  if (length >= areaLength) return {areaStart, length};
  const int areaEnd = areaStart + areaLength;
  if (start + length > areaEnd) start = areaEnd - length;
  return {std::max(start, areaStart), length};
}

QMargins FrameOf(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  const QRect client = window->geometry();
  return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
          frame.bottom() - client.bottom()};
}

// Whether a window manager has put its frame around the window yet. While it reparents the
// window, X11 reports an empty frame for a moment.
bool IsFramed(const QWidget* window) {
  const QRect frame = window->frameGeometry();
  return frame != window->geometry() && frame.contains(window->geometry());
}

// Watches one window: fits it when the program shows it, as soon as its frame is known.
class ScreenFitter : public QObject {
 public:
  ScreenFitter(QWidget* window, const QSize& minimumClient)
      : QObject(window), window_(window), minimumClient_(minimumClient) {
    window->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || fitting_) return false;
    switch (event->type()) {
      case QEvent::Show:
        // Only the program opening the window; a window the user restores stays where it was.
        if (event->spontaneous()) break;
        // Where the window was asked to go: its frame's corner and its client size.
        wanted_ = QRect(window_->pos(), window_->size());
        // Where the platform knows the frame before the window is on the screen (Windows,
        // offscreen), the window goes to its fitted place at once. On X11 the window manager
        // adds the frame after mapping, and a window moved before that lands unreliably
        // (at a scale factor, placed as if without a frame): it is fitted once it is framed.
        if (QGuiApplication::platformName() != "xcb" && IsFramed(window_)) {
          fit();
        } else {
          waitingForFrame_ = true;
        }
        break;
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Paint:
        if (waitingForFrame_ && IsFramed(window_) && window_->windowHandle() != nullptr &&
            window_->windowHandle()->isExposed()) {
          waitingForFrame_ = false;
          // Not from inside the event: a paint event is no place to move the window.
          QMetaObject::invokeMethod(
              this, [this] { fit(); }, Qt::QueuedConnection);
        }
        break;
      case QEvent::Hide:
        waitingForFrame_ = false;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // Fits the wanted place with the window's frame around it, and places the window there
  // unless it stands there already.
  void fit() {
    const QMargins frame = FrameOf(window_);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QRect outer(wanted_.topLeft(), wanted_.size() + frameSize);
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (screen == nullptr) screen = window_->screen();
    if (screen == nullptr) return;
    const QSize minimum = minimumClient_.expandedTo(window_->minimumSize()) + frameSize;
    const QRect fitted = FitFrameIntoArea(outer, minimum, screen->availableGeometry());
    const QSize client = fitted.size() - frameSize;
    if (window_->pos() == fitted.topLeft() && window_->size() == client) return;
    fitting_ = true;
    PlaceWindow(window_, fitted.topLeft(), client);
    fitting_ = false;
  }

  QWidget* window_;
  QSize minimumClient_;
  QRect wanted_;
  bool waitingForFrame_ = false;
  bool fitting_ = false;
};

}  // namespace

QRect FitFrameIntoArea(const QRect& frame, const QSize& minimum, const QRect& available) {
  const Span x =
      FitSpan(frame.x(), frame.width(), minimum.width(), available.x(), available.width());
  const Span y =
      FitSpan(frame.y(), frame.height(), minimum.height(), available.y(), available.height());
  return {x.start, y.start, x.length, y.length};
}

void KeepOnScreen(QWidget* window, const QSize& minimumClient) {
  new ScreenFitter(window, minimumClient);
}

}  // namespace vog
