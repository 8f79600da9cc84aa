// The main window's menu tree: every item's object name, start caption, shortcut and check mark.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>
#include <vector>

namespace vog {

// One menu item; the root holds the menu-bar items as its children.
struct MenuItem {
  std::string_view name;           // object name, e.g. "Storehouse1"; "" for the root
  std::string_view caption;        // start caption (UTF-8); "-" for a separator
  std::string_view shortcut;       // "Ctrl+S" for SetStreet1, else ""
  bool checked = false;            // start check mark (only Deutsch1)
  std::vector<MenuItem> children;  // submenu items in menu order
  bool isSeparator() const { return caption == "-"; }
  bool isSubmenu() const { return !children.empty(); }
};

// The root; its children are the menu-bar items from left to right.
const MenuItem& MainMenuTree();

// The item with this object name, or nullptr if there is none.
const MenuItem* FindMenuItem(std::string_view name);

// Every item depth-first in menu order, the root excluded.
std::vector<const MenuItem*> AllMenuItems();

}  // namespace vog
