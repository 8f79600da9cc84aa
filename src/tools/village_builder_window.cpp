// The village builder window TForm3: caption, size and place.
#include "tools/village_builder_window.h"

#include "app/windows.h"

namespace vog {

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form3");
  setWindowTitle("Village Builder");
  // Closing it only hides it; the program ends with the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetOuterGeometry(this, QRect(396, 160, 635, 258));
  // The controls are added together with the window's logic.
}

}  // namespace vog
