// Creation of the seven windows, each handed what it writes into, and the main window handed
// the windows its menu opens.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/windows.h"

#include <memory>
#include <string>
#include <vector>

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

// Owns the windows. The members are declared in creation order, so they are built in that
// order and destroyed in the reverse one, the main window last.
struct ApplicationWindows {
  explicit ApplicationWindows(UserDialogs& dialogs)
      : form1(std::make_unique<TForm1>(dialogs)),
        form2(std::make_unique<TForm2>(dialogs)),
        form3(std::make_unique<TForm3>(dialogs, EditorPiecesInsert(form1->SynMemo1))),
        form4(std::make_unique<TForm4>(*form1->SynMemo1, dialogs)),
        form5(std::make_unique<TForm5>(dialogs, EditorPiecesInsert(form1->SynMemo1))),
        form6(std::make_unique<TForm6>(dialogs, EditorPiecesInsert(form1->SynMemo1))),
        aiD(std::make_unique<TAiD>(dialogs, EditorPiecesInsert(form1->SynMemo1))) {
    form1->setMenuWindows({.help = form2.get(),
                           .villageBuilder = form3.get(),
                           .wordSearch = form4.get(),
                           .goalDefiner = form5.get(),
                           .mapOptions = form6.get(),
                           .aiDefence = aiD.get()});
  }

  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
  std::unique_ptr<TForm3> form3;
  std::unique_ptr<TForm4> form4;
  std::unique_ptr<TForm5> form5;
  std::unique_ptr<TForm6> form6;
  std::unique_ptr<TAiD> aiD;
};

std::unique_ptr<ApplicationWindows> windows;

void PublishInstances(ApplicationWindows* owned) {
  Form1 = owned ? owned->form1.get() : nullptr;
  Form2 = owned ? owned->form2.get() : nullptr;
  Form3 = owned ? owned->form3.get() : nullptr;
  Form4 = owned ? owned->form4.get() : nullptr;
  Form5 = owned ? owned->form5.get() : nullptr;
  Form6 = owned ? owned->form6.get() : nullptr;
  AiD = owned ? owned->aiD.get() : nullptr;
}

}  // namespace

void CreateApplicationWindows(UserDialogs& dialogs) {
  windows = std::make_unique<ApplicationWindows>(dialogs);
  PublishInstances(windows.get());
}

void DestroyApplicationWindows() {
  PublishInstances(nullptr);
  windows.reset();
}

}  // namespace vog
