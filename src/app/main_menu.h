// The main window's menu bar, built from the menu tree, and the captions shown on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/caption_sets.h"

class QAction;
class QMenuBar;
class QObject;

namespace vog {

struct MenuItem;

// Builds every item of the tree as a QAction named after it (a submenu as its QMenu's
// menuAction), in menu order. Commands are bound by the window that owns the bar.
class MainMenu {
 public:
  explicit MainMenu(QMenuBar* bar);

  // The action of an item, or nullptr for an unknown name.
  QAction* action(std::string_view name) const;

  // Shows the captions of the state, each menu's access keys chosen anew, and its marks.
  void applyCaptions(const CaptionState& state);

 private:
  struct Menu {
    std::vector<std::string> itemNames;  // in menu order, separators included
  };
  void addItems(const MenuItem& parent, QObject* container);

  std::map<std::string, QAction*, std::less<>> actions_;
  std::vector<Menu> menus_;  // the bar first, then every submenu
};

}  // namespace vog
