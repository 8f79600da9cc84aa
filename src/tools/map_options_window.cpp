// The map options window TForm6: caption, size and place.
#include "tools/map_options_window.h"

#include "app/windows.h"

namespace vog {

TForm6::TForm6(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form6");
  setWindowTitle("Map Options");
  // Closing it only hides it; the program ends with the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetOuterGeometry(this, QRect(192, 114, 375, 214));
  // The controls are added together with the window's logic.
}

}  // namespace vog
