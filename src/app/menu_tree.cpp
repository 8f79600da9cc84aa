// The main window's menu tree as constant data, with look-ups by object name.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_tree.h"

#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "editor/templates.h"

namespace vog {
namespace {

MenuItem Command(std::string_view name, std::string_view caption, std::string_view shortcut = {}) {
  return MenuItem{name, caption, shortcut, false, {}};
}

MenuItem CheckedCommand(std::string_view name, std::string_view caption) {
  return MenuItem{name, caption, {}, true, {}};
}

MenuItem Separator(std::string_view name) { return MenuItem{name, "-", {}, false, {}}; }

MenuItem Submenu(std::string_view name, std::string_view caption, std::vector<MenuItem> children) {
  return MenuItem{name, caption, {}, false, std::move(children)};
}

// The Create menu's commands in one of its submenus, from the template catalogue. The street
// command is also reachable by its shortcut.
std::vector<MenuItem> CreateCommandsIn(std::string_view menu) {
  std::vector<MenuItem> items;
  for (const CommandTemplate& row : CommandTemplates()) {
    if (row.menu != menu) continue;
    items.push_back(Command(row.item, row.caption, row.item == "SetStreet1" ? "Ctrl+S" : ""));
  }
  return items;
}

std::vector<MenuItem> Joined(std::vector<MenuItem> first, std::vector<MenuItem> second) {
  first.insert(first.end(), std::make_move_iterator(second.begin()),
               std::make_move_iterator(second.end()));
  return first;
}

MenuItem BuildTree() {
  return Submenu(
      "", "",
      {
          Submenu("N1", "Datei",
                  {
                      Command("Clear1", "Neu"),
                      Command("Encode1", "Encode DAT"),
                      Separator("N2"),
                      Command("Load1", "TXT laden"),
                      Command("Save1", "TXT speichern"),
                      Separator("N3"),
                      Command("Exit1", "Ende"),
                  }),
          Submenu("LittleToolz1", "Erstellen",
                  Joined(
                      {
                          Submenu("Player1", "Spieler", CreateCommandsIn("Player1")),
                          Submenu("AIAttack1", "AI Angriffe", CreateCommandsIn("AIAttack1")),
                          Separator("N4"),
                          Submenu("SetHouse1", "Häuser", CreateCommandsIn("SetHouse1")),
                          Submenu("SetGroup1", "Militär", CreateCommandsIn("SetGroup1")),
                          Submenu("SetUnit1", "Arbeiter", CreateCommandsIn("SetUnit1")),
                          Submenu("AddWare1", "Waren",
                                  {
                                      Submenu("Ware1", "Lagerhaus", CreateCommandsIn("Ware1")),
                                      Submenu("toBarracks1", "Kaserne",
                                              CreateCommandsIn("toBarracks1")),
                                  }),
                          Submenu("Animals1", "Tiere", CreateCommandsIn("Animals1")),
                          Submenu("Other1", "Anderes", CreateCommandsIn("Other1")),
                          Separator("N5"),
                      },
                      CreateCommandsIn("LittleToolz1"))),
          Submenu("ools1", "Tools",
                  {
                      Command("StreetHelper1", "Village Builder"),
                      Command("GoalDefiner1", "Goal Definer"),
                      Command("MapOptions1", "Map Options"),
                      Command("AIDefenser1", "AI Defenser"),
                  }),
          Submenu("Optionen1", "Optionen",
                  {
                      Submenu("Sprache1", "Sprache",
                              {
                                  Command("Englisch1", "Englisch"),
                                  CheckedCommand("Deutsch1", "Deutsch"),
                              }),
                      Command("Suchen1", "Suchen..."),
                  }),
          Command("Help1", "Hilfe"),
          Command("Info1", "Über"),
      });
}

void CollectDepthFirst(const MenuItem& parent, std::vector<const MenuItem*>& out) {
  for (const MenuItem& child : parent.children) {
    out.push_back(&child);
    CollectDepthFirst(child, out);
  }
}

}  // namespace

const MenuItem& MainMenuTree() {
  static const MenuItem root = BuildTree();
  return root;
}

std::vector<const MenuItem*> AllMenuItems() {
  std::vector<const MenuItem*> items;
  CollectDepthFirst(MainMenuTree(), items);
  return items;
}

const MenuItem* FindMenuItem(std::string_view name) {
  if (name.empty()) return nullptr;
  static const std::vector<const MenuItem*> items = AllMenuItems();
  for (const MenuItem* item : items) {
    if (item->name == name) return item;
  }
  return nullptr;
}

}  // namespace vog
