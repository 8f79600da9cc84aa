// The word search window TForm4: caption, size and place.
#include "editor/word_search_window.h"

#include "app/windows.h"

namespace vog {

TForm4::TForm4(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("Form4");
  setWindowTitle("Search for Words");
  // Closing it only hides it; the program ends with the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetOuterGeometry(this, QRect(194, 113, 259, 87));
  // The controls are added together with the window's logic.
}

}  // namespace vog
