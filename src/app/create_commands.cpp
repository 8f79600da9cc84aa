// The Create menu's commands: each item inserts its command template at the editor's caret.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>
#include <QApplication>

#include "app/application_shortcut.h"
#include "app/main_window.h"
#include "editor/script_editor.h"
#include "editor/templates.h"
#include "widgets/error_box.h"

namespace vog {

#define VOG_CREATE_ITEM(menu, name, ...) \
  void TForm1::name##Click() { insertTemplate(#name); }
#include "editor/create_items.def"

void TForm1::insertTemplate(std::string_view item) {
  // The handlers are expanded from the same list as the catalogue, so every item has its row;
  // the templates are plain ASCII and go in as they are.
  if (const auto text = TemplateFor(item)) SynMemo1->insertAtCaret(*text);
}

void TForm1::bindCreateCommands() {
#define VOG_CREATE_ITEM(menu, name, ...)                \
  connect(menuAction(#name), &QAction::triggered, this, \
          Guarded(this, dialogs_, [this] { this->name##Click(); }));
#include "editor/create_items.def"

  // Ctrl+S inserts the street command from whichever window of the program has the focus,
  // before the focused control can claim the key.
  QAction* street = menuAction("SetStreet1");
  street->setShortcutContext(Qt::ApplicationShortcut);
  auto* guard = new ApplicationShortcut(street->shortcut(), this);
  qApp->installEventFilter(guard);
}

}  // namespace vog
