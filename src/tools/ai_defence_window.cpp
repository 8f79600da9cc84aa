// The AI defence setter window TAiD: caption, size and place.
#include "tools/ai_defence_window.h"

#include "app/windows.h"

namespace vog {

TAiD::TAiD(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("AiD");
  setWindowTitle("AI Defense Setter");
  // Closing it only hides it; the program ends with the main window alone.
  setAttribute(Qt::WA_QuitOnClose, false);
  SetOuterGeometry(this, QRect(192, 114, 257, 362));
  // The controls are added together with the window's logic.
}

}  // namespace vog
