// The AI defence setter window TAiD: caption, size and place.
#include "tools/ai_defence_window.h"

#include <utility>

#include "widgets/user_dialogs.h"

namespace vog {

TAiD::TAiD(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent)
    : SecondaryWindow("AiD", "AI Defense Setter", QRect(192, 114, 257, 362), parent),
      dialogs_(dialogs),
      insertAtCaret_(std::move(insertAtCaret)) {
  // The controls are added together with the window's logic.
}

}  // namespace vog
