// The goal definer window TForm5: caption, size and place.
#include "tools/goal_definer_window.h"

#include "app/windows.h"

namespace vog {

TForm5::TForm5(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form5");
  setWindowTitle("Define goals");
  // Closing it only hides it; the program ends with the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetOuterGeometry(this, QRect(672, 109, 348, 200));
  // The controls are added together with the window's logic.
}

}  // namespace vog
