// Building the Qt menu bar from the menu tree and putting captions and marks on it.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_menu.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "app/access_keys.h"
#include "app/menu_tree.h"

namespace vog {

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainMenu::MainMenu(QMenuBar* bar) {
  addItems(MainMenuTree(), bar);
  // The language marks are the only checkable items; their state is set from the caption
  // state, never by Qt's own toggling.
  action("Englisch1")->setCheckable(true);
  action("Deutsch1")->setCheckable(true);
  applyCaptions(StartCaptionState());
}

void MainMenu::addItems(const MenuItem& parent, QObject* container) {
  auto* asBar = qobject_cast<QMenuBar*>(container);
  auto* asMenu = qobject_cast<QMenu*>(container);
  Menu menu;
  for (const MenuItem& item : parent.children) {
    const QString name = FromUtf8(item.name);
    QAction* action = nullptr;
    if (item.isSeparator()) {
      action = asBar ? asBar->addSeparator() : asMenu->addSeparator();
    } else if (item.isSubmenu()) {
      QMenu* submenu = asBar ? asBar->addMenu(QString()) : asMenu->addMenu(QString());
      submenu->setObjectName(name + "Menu");
      action = submenu->menuAction();
      addItems(item, submenu);
    } else {
      action = asBar ? asBar->addAction(QString()) : asMenu->addAction(QString());
      if (!item.shortcut.empty()) action->setShortcut(QKeySequence(FromUtf8(item.shortcut)));
    }
    action->setObjectName(name);
    menu.itemNames.emplace_back(item.name);
    actions_.emplace(std::string(item.name), action);
  }
  menus_.push_back(std::move(menu));
}

QAction* MainMenu::action(std::string_view name) const {
  const auto found = actions_.find(name);
  return found == actions_.end() ? nullptr : found->second;
}

void MainMenu::applyCaptions(const CaptionState& state) {
  for (const Menu& menu : menus_) {
    std::vector<std::string> captions;
    captions.reserve(menu.itemNames.size());
    for (const std::string& name : menu.itemNames) {
      const auto caption = state.captions.find(name);
      if (caption != state.captions.end()) {
        captions.push_back(caption->second);
      } else {
        const MenuItem* item = FindMenuItem(name);
        captions.emplace_back(item ? item->caption : std::string_view());
      }
    }
    const std::vector<std::string> shown = WithAccessKeys(captions);
    for (std::size_t i = 0; i < menu.itemNames.size(); ++i) {
      QAction* item = action(menu.itemNames[i]);
      if (item->isSeparator()) continue;
      const QString text = QString::fromStdString(shown[i]);
      if (item->text() != text) item->setText(text);
    }
  }
  action("Englisch1")->setChecked(state.englishChecked);
  action("Deutsch1")->setChecked(state.germanChecked);
}

}  // namespace vog
