// The goal definer window TForm5: caption, size and place.
#include "tools/goal_definer_window.h"

#include <utility>

#include "widgets/user_dialogs.h"

namespace vog {

TForm5::TForm5(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent)
    : SecondaryWindow("Form5", "Define goals", QRect(672, 109, 348, 200), parent),
      dialogs_(dialogs),
      insertAtCaret_(std::move(insertAtCaret)) {
  // The controls are added together with the window's logic.
}

}  // namespace vog
