// Outer-rectangle placement that waits for the window manager's frame, and show-and-raise.
#include "widgets/window_placement.h"

#include <QEvent>
#include <QMargins>
#include <QObject>
#include <QWidget>

namespace vog {

namespace {

// Waits for the frame of a window to become known, then fits the client area into the outer
// rectangle once; later moves and resizes are the user's.
class OuterGeometryKeeper : public QObject {
 public:
  OuterGeometryKeeper(QWidget* window, const QRect& outer) : QObject(window), outer_(outer) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto type = event->type();
    if (type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize) {
      auto* window = static_cast<QWidget*>(watched);
      const QRect frame = window->frameGeometry();
      const QRect client = window->geometry();
      if (window->isVisible() && frame != client) {
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        window->removeEventFilter(this);
        window->resize(outer_.size().shrunkBy(margins));
        window->move(outer_.topLeft());
        deleteLater();
      }
    }
    return false;
  }

 private:
  QRect outer_;
};

}  // namespace

void ShowAndRaise(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

void SetOuterGeometry(QWidget* window, const QRect& outer) {
  window->resize(outer.size());
  window->move(outer.topLeft());
  window->installEventFilter(new OuterGeometryKeeper(window, outer));
}

}  // namespace vog
