// Checks the menu tree's shape, names, start captions and its link to the command templates.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/menu_tree.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "editor/templates.h"

namespace vog {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct Counts {
  int items = 0;
  int submenus = 0;
  int separators = 0;
  int commands = 0;
};

Counts CountBelow(const MenuItem& parent) {
  Counts counts;
  for (const MenuItem& child : parent.children) {
    ++counts.items;
    if (child.isSeparator()) {
      ++counts.separators;
    } else if (child.isSubmenu()) {
      ++counts.submenus;
      const Counts inner = CountBelow(child);
      counts.items += inner.items;
      counts.submenus += inner.submenus;
      counts.separators += inner.separators;
      counts.commands += inner.commands;
    } else {
      ++counts.commands;
    }
  }
  return counts;
}

void CollectCommands(const MenuItem& parent, std::vector<std::string_view>& out) {
  for (const MenuItem& child : parent.children) {
    if (child.isSubmenu()) {
      CollectCommands(child, out);
    } else if (!child.isSeparator()) {
      out.push_back(child.name);
    }
  }
}

const MenuItem& Bar(std::string_view name) {
  for (const MenuItem& item : MainMenuTree().children) {
    if (item.name == name) return item;
  }
  ADD_FAILURE() << "no menu-bar item " << name;
  return MainMenuTree();
}

TEST(MenuTreeTest, TreeHasTheExpectedShape) {
  const Counts all = CountBelow(MainMenuTree());
  EXPECT_EQ(all.items, 145);
  EXPECT_EQ(all.submenus, 15);
  EXPECT_EQ(all.separators, 4);
  EXPECT_EQ(all.commands, 126);
  EXPECT_EQ(AllMenuItems().size(), 145u);

  int barSubmenus = 0;
  for (const MenuItem& item : MainMenuTree().children) barSubmenus += item.isSubmenu() ? 1 : 0;
  EXPECT_EQ(barSubmenus, 4);

  EXPECT_EQ(CountBelow(Bar("LittleToolz1")).commands, 112);
  EXPECT_EQ(CountBelow(Bar("N1")).commands, 5);
  EXPECT_EQ(CountBelow(Bar("ools1")).commands, 4);
  EXPECT_EQ(CountBelow(Bar("Optionen1")).commands, 3);
  for (std::string_view direct : {"Help1", "Info1"}) {
    EXPECT_FALSE(Bar(direct).isSubmenu()) << direct;
    EXPECT_FALSE(Bar(direct).isSeparator()) << direct;
  }
}

TEST(MenuTreeTest, MenuBarStartsInGerman) {
  std::vector<std::string_view> captions;
  for (const MenuItem& item : MainMenuTree().children) captions.push_back(item.caption);
  EXPECT_THAT(captions, ElementsAre("Datei", "Erstellen", "Tools", "Optionen", "Hilfe", "Über"));
}

TEST(MenuTreeTest, NamesAreUniqueAndFoundByName) {
  std::set<std::string_view> names;
  for (const MenuItem* item : AllMenuItems()) {
    EXPECT_FALSE(item->name.empty());
    EXPECT_TRUE(names.insert(item->name).second) << "duplicate name " << item->name;
    EXPECT_EQ(FindMenuItem(item->name), item) << item->name;
  }
  EXPECT_EQ(FindMenuItem("NoSuchItem1"), nullptr);
  EXPECT_EQ(FindMenuItem(""), nullptr);
  // Names are case-sensitive: the lower-case ones must not be "repaired".
  EXPECT_EQ(FindMenuItem("Ools1"), nullptr);
  for (std::string_view name :
       {"ools1", "annery1", "akeallAttack1", "reeTrunk1", "imber1", "ownHall1"}) {
    EXPECT_NE(FindMenuItem(name), nullptr) << name;
  }
}

TEST(MenuTreeTest, OnlyStreetHasAShortcutAndOnlyDeutschIsChecked) {
  for (const MenuItem* item : AllMenuItems()) {
    EXPECT_EQ(item->shortcut, item->name == "SetStreet1" ? "Ctrl+S" : "") << item->name;
    EXPECT_EQ(item->checked, item->name == "Deutsch1") << item->name;
  }
}

TEST(MenuTreeTest, SeparatorsAreEmptyAndOtherCaptionsAreNot) {
  for (const MenuItem* item : AllMenuItems()) {
    EXPECT_FALSE(item->caption.empty()) << item->name;
    if (item->isSeparator()) {
      EXPECT_TRUE(item->children.empty()) << item->name;
    }
  }
}

TEST(MenuTreeTest, CreateCommandsAndTemplatesMatchOneToOneInMenuOrder) {
  std::vector<std::string_view> commands;
  CollectCommands(Bar("LittleToolz1"), commands);
  std::vector<std::string_view> templateItems;
  for (const CommandTemplate& row : CommandTemplates()) templateItems.push_back(row.item);
  EXPECT_THAT(templateItems, ElementsAreArray(commands));
  for (std::string_view name : commands) EXPECT_TRUE(TemplateFor(name).has_value()) << name;
  // No command outside the Create menu inserts a template.
  for (std::string_view bar : {"N1", "ools1", "Optionen1", "Help1", "Info1"}) {
    std::vector<std::string_view> others;
    CollectCommands(Bar(bar), others);
    if (!Bar(bar).isSubmenu()) others.push_back(bar);
    for (std::string_view name : others) EXPECT_FALSE(TemplateFor(name).has_value()) << name;
  }
}

}  // namespace
}  // namespace vog
