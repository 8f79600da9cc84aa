// The village builder window TForm3: caption, size and place.
#include "tools/village_builder_window.h"

#include <utility>

#include "widgets/user_dialogs.h"

namespace vog {

TForm3::TForm3(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent)
    : SecondaryWindow("Form3", "Village Builder", QRect(396, 160, 635, 258), parent),
      dialogs_(dialogs),
      insertAtCaret_(std::move(insertAtCaret)) {
  // The controls are added together with the window's logic.
}

}  // namespace vog
