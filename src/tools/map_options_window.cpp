// The map options window TForm6: caption, size and place.
#include "tools/map_options_window.h"

#include <utility>

#include "widgets/user_dialogs.h"

namespace vog {

TForm6::TForm6(UserDialogs& dialogs, InsertAtCaret insertAtCaret, QWidget* parent)
    : SecondaryWindow("Form6", "Map Options", QRect(192, 114, 375, 214), parent),
      dialogs_(dialogs),
      insertAtCaret_(std::move(insertAtCaret)) {
  // The controls are added together with the window's logic.
}

}  // namespace vog
