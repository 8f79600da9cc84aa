// The word search window TForm4.
#pragma once

#include "widgets/secondary_window.h"

namespace vog {

class ScriptEditor;

class TForm4 : public SecondaryWindow {
  Q_OBJECT

 public:
  // Searches the lines of editor and selects a match there.
  explicit TForm4(ScriptEditor& editor, QWidget* parent = nullptr);

 private:
  ScriptEditor& editor_;
};

}  // namespace vog
