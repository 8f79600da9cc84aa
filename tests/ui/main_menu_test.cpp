// The real menu bar against the menu tree, and the language switch through its actions.
// SPDX-License-Identifier: GPL-3.0-or-later
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <map>

#include "app/gradient_button.h"
#include "app/help_window.h"
#include "app/menu_tree.h"
#include "editor/word_search_window.h"
#include "shell_fixture.h"
#include "tools/ai_defence_window.h"
#include "tools/goal_definer_window.h"
#include "tools/map_options_window.h"
#include "tools/village_builder_window.h"

namespace vog::test {
namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Walks the tree and the Qt menus side by side.
void ExpectMenuMatchesTree(const MenuItem& parent, const QList<QAction*>& actions) {
  ASSERT_EQ(actions.size(), static_cast<qsizetype>(parent.children.size())) << parent.name;
  for (std::size_t i = 0; i < parent.children.size(); ++i) {
    const MenuItem& item = parent.children[i];
    QAction* action = actions[static_cast<qsizetype>(i)];
    SCOPED_TRACE(std::string(item.name));
    EXPECT_EQ(action->objectName(), Utf8(item.name));
    EXPECT_EQ(Form1->menuAction(item.name), action);
    EXPECT_EQ(action->isSeparator(), item.isSeparator());
    EXPECT_TRUE(action->isVisible());
    EXPECT_TRUE(action->isEnabled());
    EXPECT_EQ(action->shortcut(), QKeySequence(Utf8(item.shortcut)));
    if (item.isSeparator()) continue;
    EXPECT_EQ(WithoutAccessKey(action->text()), Utf8(item.caption));
    ASSERT_EQ(action->menu() != nullptr, item.isSubmenu());
    if (item.isSubmenu()) ExpectMenuMatchesTree(item, action->menu()->actions());
  }
}

TEST_F(ShellTest, MenuBarHoldsEveryItemOfTheTreeInOrderWithItsStartCaption) {
  ExpectMenuMatchesTree(MainMenuTree(), Form1->menuBar()->actions());
  EXPECT_EQ(Form1->menuAction("NoSuchItem1"), nullptr);
  EXPECT_EQ(Form1->menuAction("SetStreet1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
}

TEST_F(ShellTest, MenuBarStartsInGermanWithDeutschMarked) {
  QStringList bar;
  for (QAction* action : Form1->menuBar()->actions()) bar << WithoutAccessKey(action->text());
  EXPECT_EQ(bar, (QStringList{"Datei", "Erstellen", "Tools", "Optionen", "Hilfe", "Über"}));
  EXPECT_TRUE(Form1->menuAction("Deutsch1")->isChecked());
  EXPECT_FALSE(Form1->menuAction("Englisch1")->isChecked());
  // Help1 and Info1 run their commands from the bar itself.
  EXPECT_EQ(Form1->menuAction("Help1")->menu(), nullptr);
  EXPECT_EQ(Form1->menuAction("Info1")->menu(), nullptr);
}

TEST_F(ShellTest, EveryMenuShowsDistinctAccessKeys) {
  std::vector<QList<QAction*>> menus{Form1->menuBar()->actions()};
  for (const MenuItem* item : AllMenuItems()) {
    if (item->isSubmenu()) menus.push_back(Form1->menuAction(item->name)->menu()->actions());
  }
  for (const auto& menu : menus) {
    QList<QChar> keys;
    for (QAction* action : menu) {
      const QString text = action->text();
      const qsizetype mark = text.indexOf(QRegularExpression("&[^&]"));
      if (mark < 0) continue;
      const QChar key = text[mark + 1].toLower();
      EXPECT_FALSE(keys.contains(key)) << action->objectName().toStdString();
      keys << key;
    }
  }
}

std::map<QString, QString> ShownCaptions() {
  std::map<QString, QString> captions;
  for (const MenuItem* item : AllMenuItems()) {
    if (!item->isSeparator()) {
      captions[Utf8(item->name)] = WithoutAccessKey(Form1->menuAction(item->name)->text());
    }
  }
  return captions;
}

std::map<QString, QString> Changes(const std::map<QString, QString>& before,
                                   const std::map<QString, QString>& after) {
  std::map<QString, QString> changed;
  for (const auto& [name, caption] : after) {
    if (before.at(name) != caption) changed[name] = caption;
  }
  return changed;
}

TEST_F(ShellTest, DeutschRightAfterStartRenamesSeventeenItemsAndTwoButtons) {
  const auto before = ShownCaptions();
  choose("Deutsch1");
  const std::map<QString, QString> expected{
      {"Human1", "Menschlich"},
      {"AIAttack1", "Ai-Attacke"},
      {"akeallAttack1", "TakeAll-Attacke (ERV)"},
      {"SetHouse1", "Häusere"},
      {"School1", "Schulhaus"},
      {"Quarry1", "Steinbruch"},
      {"WoodcutterS1", "Holzfällerhütte"},
      {"Vineyard1", "Weingut"},
      {"Bakery1", "Bäckerei"},
      {"Butcher1", "Metzgerei"},
      {"Metallurgists1", "Goldschmelze"},
      {"Watchtower1", "Wachturmr"},
      {"Knights1", "Ritter"},
      {"Babarian1", "Barbar"},
      {"Baker1", "Bäcker"},
      {"Sausages1", "Wurst"},
      {"Field1", "Acker"},
  };
  EXPECT_EQ(Changes(before, ShownCaptions()), expected);
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->normalCaption(), "Decoden");
  EXPECT_EQ(Control<GradientButton>(Form1, "Button2")->normalCaption(), "Speichern");
  EXPECT_EQ(Control<GradientButton>(Form1, "Button3")->normalCaption(), "Nach oben");
  // Clicking the marked item again must not take its mark away.
  EXPECT_TRUE(Form1->menuAction("Deutsch1")->isChecked());
  EXPECT_FALSE(Form1->menuAction("Englisch1")->isChecked());

  const auto once = ShownCaptions();
  choose("Deutsch1");
  EXPECT_EQ(ShownCaptions(), once);
  EXPECT_TRUE(Form1->menuAction("Deutsch1")->isChecked());
}

TEST_F(ShellTest, EnglishShowsTheEnglishSetOnMenusAndAllButtonLooks) {
  choose("Englisch1");
  const auto captions = ShownCaptions();
  EXPECT_EQ(captions.at("N1"), "Data");
  EXPECT_EQ(captions.at("WoodcutterS1"), "Woodcutter´s");
  EXPECT_EQ(captions.at("Butcher1"), "Butcher");
  EXPECT_EQ(captions.at("Butcher2"), "Butcher");
  EXPECT_EQ(captions.at("ools1"), "Tools");
  EXPECT_EQ(captions.at("Encode1"), "Encode DAT");
  EXPECT_TRUE(Form1->menuAction("Englisch1")->isChecked());
  EXPECT_FALSE(Form1->menuAction("Deutsch1")->isChecked());
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->normalCaption(), "Decode");
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->pointerOverCaption(), "Decode");
  EXPECT_EQ(Control<GradientButton>(Form1, "Decode")->pressedCaption(), "Decode");
  EXPECT_EQ(Form1->menuAction("SetStreet1")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));

  // A second click would untick a plain checkable action; the mark follows the language.
  choose("Englisch1");
  EXPECT_EQ(ShownCaptions(), captions);
  EXPECT_TRUE(Form1->menuAction("Englisch1")->isChecked());
  EXPECT_FALSE(Form1->menuAction("Deutsch1")->isChecked());
}

TEST_F(ShellTest, EnglishThenGermanShowsTheGermanSetAndKeepsUnlistedItems) {
  choose("Englisch1");
  choose("Deutsch1");
  const auto captions = ShownCaptions();
  EXPECT_EQ(captions.at("Fisherman1"), "Fischer");
  EXPECT_EQ(captions.at("Human1"), "Menschlich");
  EXPECT_EQ(captions.at("N1"), "Datei");
  EXPECT_EQ(captions.at("AI1"), "AI");
  EXPECT_EQ(captions.at("StreetHelper1"), "Village Builder");
  EXPECT_EQ(Control<GradientButton>(Form1, "Button2")->normalCaption(), "Speichern");
  EXPECT_TRUE(Form1->menuAction("Deutsch1")->isChecked());
  EXPECT_FALSE(Form1->menuAction("Englisch1")->isChecked());
}

TEST_F(ShellTest, LanguageSwitchLeavesWindowTitlesAndStatusAlone) {
  const QList<QWidget*> windows{Form1, Form2, Form3, Form4, Form5, Form6, AiD};
  QStringList titles;
  for (QWidget* window : windows) titles << window->windowTitle();
  choose("Englisch1");
  choose("Deutsch1");
  QStringList after;
  for (QWidget* window : windows) after << window->windowTitle();
  EXPECT_EQ(after, titles);
  EXPECT_EQ(Control<QLabel>(Form1, "StatusBar1Panel0")->text(), "Row Count");
}

}  // namespace
}  // namespace vog::test
