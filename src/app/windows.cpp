// Creation of the seven windows and the helpers they share for placing and showing.
#include "app/windows.h"

#include <QEvent>
#include <QObject>
#include <QWidget>
#include <memory>

#include "app/help_window.h"
#include "app/main_window.h"
#include "editor/word_search_window.h"
#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/map_options_window.h"
#include "tools/village_builder_window.h"

namespace vog {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TAiD* AiD = nullptr;

namespace {

std::unique_ptr<TForm1> ownedForm1;
std::unique_ptr<TForm2> ownedForm2;
std::unique_ptr<TForm3> ownedForm3;
std::unique_ptr<TForm4> ownedForm4;
std::unique_ptr<TForm5> ownedForm5;
std::unique_ptr<TForm6> ownedForm6;
std::unique_ptr<TAiD> ownedAiD;

template <class T>
T* Create(std::unique_ptr<T>& owner, auto&&... args) {
  owner = std::make_unique<T>(args...);
  return owner.get();
}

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

void CreateApplicationWindows(UserDialogs& dialogs) {
  Form1 = Create(ownedForm1, dialogs);
  Form2 = Create(ownedForm2);
  Form3 = Create(ownedForm3);
  Form4 = Create(ownedForm4);
  Form5 = Create(ownedForm5);
  Form6 = Create(ownedForm6);
  AiD = Create(ownedAiD);
}

void DestroyApplicationWindows() {
  AiD = nullptr;
  ownedAiD.reset();
  Form6 = nullptr;
  ownedForm6.reset();
  Form5 = nullptr;
  ownedForm5.reset();
  Form4 = nullptr;
  ownedForm4.reset();
  Form3 = nullptr;
  ownedForm3.reset();
  Form2 = nullptr;
  ownedForm2.reset();
  Form1 = nullptr;
  ownedForm1.reset();
}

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
