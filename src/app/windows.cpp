// Creation of the seven windows, each handed what it writes into, and the main window handed
// the windows its menu opens; the six secondary ones may come after the main window's first
// paint.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows.h"

#include <memory>
#include <string>
#include <vector>

#include "app/after_first_paint.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "editor/script_editor.h"
#include "editor/undo_step.h"
#include "editor/word_search_window.h"
#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/map_options_window.h"
#include "tools/village_builder_window.h"

namespace vog {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;
TForm5* Form5 = nullptr;
TForm6* Form6 = nullptr;
TAiD* AiD = nullptr;

namespace {

// The main editor's insert at caret for the pieces of one generated line, which one Undo takes
// back together.
InsertPiecesAtCaret EditorPiecesInsert(ScriptEditor* editor) {
  return [editor](const std::vector<std::string>& pieces) {
    const UndoStep step(*editor);
    for (const std::string& piece : pieces) editor->insertAtCaret(piece);
  };
}

// The six windows besides the main one, built in their fixed order and destroyed in the reverse
// one.
struct SecondaryWindowSet {
  SecondaryWindowSet(UserDialogs& dialogs, ScriptEditor* editor)
      : form2(std::make_unique<TForm2>(dialogs)),
        form3(std::make_unique<TForm3>(dialogs, EditorPiecesInsert(editor))),
        form4(std::make_unique<TForm4>(*editor, dialogs)),
        form5(std::make_unique<TForm5>(dialogs, EditorPiecesInsert(editor))),
        form6(std::make_unique<TForm6>(dialogs, EditorPiecesInsert(editor))),
        aiD(std::make_unique<TAiD>(dialogs, EditorPiecesInsert(editor))) {}

  MenuWindows menuWindows() const {
    return {.help = form2.get(),
            .villageBuilder = form3.get(),
            .wordSearch = form4.get(),
            .goalDefiner = form5.get(),
            .mapOptions = form6.get(),
            .aiDefence = aiD.get()};
  }

  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm4> form4;
  std::unique_ptr<TForm5> form5;
  std::unique_ptr<TForm6> form6;
  std::unique_ptr<TAiD> aiD;
};

struct ApplicationWindows;
void PublishInstances(const ApplicationWindows* owned);

// Owns the windows: the main window first, the others once asked for. The members are declared
// in creation order, so they are destroyed in the reverse one, the main window last.
struct ApplicationWindows {
  explicit ApplicationWindows(UserDialogs& userDialogs)
      : dialogs(userDialogs), form1(std::make_unique<TForm1>(userDialogs)) {
    form1->setMenuWindows([this] { return secondaryWindows().menuWindows(); });
  }

  // The secondary windows, created on the first call.
  const SecondaryWindowSet& secondaryWindows() {
    if (!secondary) {
      secondary = std::make_unique<SecondaryWindowSet>(dialogs, form1->SynMemo1);
      PublishInstances(this);
    }
    return *secondary;
  }

  UserDialogs& dialogs;
  std::unique_ptr<TForm1> form1;
  std::unique_ptr<SecondaryWindowSet> secondary;
};

std::unique_ptr<ApplicationWindows> windows;

void PublishInstances(const ApplicationWindows* owned) {
  const SecondaryWindowSet* secondary = owned ? owned->secondary.get() : nullptr;
  Form1 = owned ? owned->form1.get() : nullptr;
  Form2 = secondary ? secondary->form2.get() : nullptr;
  Form3 = secondary ? secondary->form3.get() : nullptr;
  Form4 = secondary ? secondary->form4.get() : nullptr;
  Form5 = secondary ? secondary->form5.get() : nullptr;
  Form6 = secondary ? secondary->form6.get() : nullptr;
  AiD = secondary ? secondary->aiD.get() : nullptr;
}

}  // namespace

void CreateApplicationWindows(UserDialogs& dialogs, SecondaryWindows when) {
  windows = std::make_unique<ApplicationWindows>(dialogs);
  PublishInstances(windows.get());
  if (when == SecondaryWindows::WithTheMainWindow) {
    windows->secondaryWindows();
  } else {
    // The six windows cost about as much as the main window's own controls, and none of them is
    // on the first screen. The work dies with the main window if it never comes to run.
    ApplicationWindows* owned = windows.get();
    RunAfterFirstPaint(*owned->form1, [owned] { owned->secondaryWindows(); });
  }
}

void DestroyApplicationWindows() {
  PublishInstances(nullptr);
  windows.reset();
}

}  // namespace vog
