// The word search window TForm4: caption, size and place.
#include "editor/word_search_window.h"

#include "editor/script_editor.h"

namespace vog {

TForm4::TForm4(ScriptEditor& editor, QWidget* parent)
    : SecondaryWindow("Form4", "Search for Words", QRect(194, 113, 259, 87), parent),
      editor_(editor) {
  // The controls are added together with the window's logic.
}

}  // namespace vog
