// The main window's menu tree as constant data, with look-ups by object name.
#include "app/menu_tree.h"

#include <string_view>
#include <utility>
#include <vector>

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

MenuItem BuildTree() {
  return Submenu("", "",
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
                             {
                                 Submenu("Player1", "Spieler",
                                         {
                                             Command("Human1", "Mensch"),
                                             Command("AI1", "AI"),
                                         }),
                                 Submenu("AIAttack1", "AI Angriffe",
                                         {
                                             Command("SimpleAttack1", "Einfache Attacke"),
                                             Command("Attackafteramountoftime1", "Attacke (Zeit)"),
                                             Command("akeallAttack1", "TakeAll-Attacke"),
                                         }),
                                 Separator("N4"),
                                 Submenu("SetHouse1", "Häuser",
                                         {
                                             Command("Storehouse1", "Lagerhaus"),
                                             Command("School1", "Schule"),
                                             Command("Inn1", "Gasthaus"),
                                             Command("Quarry1", "Steinmetz"),
                                             Command("WoodcutterS1", "Holzfäller"),
                                             Command("Sawmill1", "Sägewerk"),
                                             Command("Vineyard1", "Winzer"),
                                             Command("Fishermans1", "Fischerhütte"),
                                             Command("Farm1", "Bauernhof"),
                                             Command("Windmill1", "Mühle"),
                                             Command("Bakery1", "Bäcker"),
                                             Command("SwineFarm1", "Schweinezucht"),
                                             Command("Butcher1", "Schlachter"),
                                             Command("annery1", "Gerberei"),
                                             Command("GoldMine1", "Goldmine"),
                                             Command("IronMine1", "Eisenmine"),
                                             Command("CoalMine1", "Kohlemine"),
                                             Command("Metallurgists1", "Goldschmelzer"),
                                             Command("WeaponsWorkshop1", "Waffenwerkstatt"),
                                             Command("ArmoryWorkshop1", "Rüstungswerkstatt"),
                                             Command("WeaponSmithy1", "Eisenschmelze"),
                                             Command("WeaponSmithy2", "Waffenschmiede"),
                                             Command("ArmorSmithy1", "Rüstungsschmiede"),
                                             Command("Barracks1", "Kaserne"),
                                             Command("ownHall1", "Rathaus"),
                                             Command("VehiclesWorkshop1", "Kriegswerkstatt"),
                                             Command("Watchtower1", "Wachturm"),
                                         }),
                                 Submenu("SetGroup1", "Militär",
                                         {
                                             Command("Militia1", "Miliz"),
                                             Command("Axeman1", "Axtkämpfer"),
                                             Command("Swordfighter1", "Schwertkämpfer"),
                                             Command("Bowman1", "Bogenschütze"),
                                             Command("Crossbowman1", "Armbrustschütze"),
                                             Command("Lancecarrier1", "Lanzenträger"),
                                             Command("Pikeman1", "Pikenier"),
                                             Command("Scouts1", "Späher"),
                                             Command("Knights1", "Rittergarde"),
                                             Command("Babarian1", "Babar"),
                                             Command("Rebel1", "Rebell"),
                                             Command("Rogue1", "Knappe"),
                                             Command("Warrior1", "Krieger"),
                                             Command("Vagabond1", "Vagabund"),
                                             Command("Catapult1", "Katapult"),
                                             Command("Ballista1", "Balliste"),
                                         }),
                                 Submenu("SetUnit1", "Arbeiter",
                                         {
                                             Command("Serf1", "Gehilfe"),
                                             Command("Laborer1", "Bauarbeiter"),
                                             Command("Stonemason1", "Steinmetz"),
                                             Command("Woodcutter1", "Holzfäller"),
                                             Command("Carpenter1", "Schreiner"),
                                             Command("Farmer1", "Bauer/Winzer"),
                                             Command("Baker1", "Bäcker/Müller"),
                                             Command("AnimalBreeder1", "Viehzüchter"),
                                             Command("Fisherman1", "Fischer"),
                                             Command("Miner1", "Bergmann"),
                                             Command("Butcher2", "Metzger/Gerber"),
                                             Command("Blacksmith1", "Schmied"),
                                             Command("Metallurgist1", "Schmelzer"),
                                             Command("Recruit1", "Rekrut"),
                                         }),
                                 Submenu("AddWare1", "Waren",
                                         {
                                             Submenu("Ware1", "Lagerhaus",
                                                     {
                                                         Command("reeTrunk1", "Baumstämme"),
                                                         Command("Stone1", "Stein"),
                                                         Command("imber1", "Bretter"),
                                                         Command("IronOre1", "Eisenerz"),
                                                         Command("GoldOre1", "Goldgestein"),
                                                         Command("Coal1", "Kohle"),
                                                         Command("Iron1", "Eisen"),
                                                         Command("Gold1", "Truhen"),
                                                         Command("Vine1", "Wein"),
                                                         Command("Corn1", "Getreide"),
                                                         Command("Loaves1", "Brot"),
                                                         Command("Flour1", "Mehl"),
                                                         Command("Leather1", "Leder"),
                                                         Command("Sausages1", "Würstchen"),
                                                         Command("Pig1", "Schwein"),
                                                         Command("Skin1", "Häute"),
                                                         Command("WoodenShield1", "Holzschild"),
                                                         Command("LongShield1", "Eisenschild"),
                                                         Command("LeatherArmor1", "Lederrüstung"),
                                                         Command("IronArmor1", "Eisenrüstung"),
                                                         Command("Handaxe1", "Handaxt"),
                                                         Command("Sword1", "Schwert"),
                                                         Command("Lance1", "Lanze"),
                                                         Command("Pike1", "Pike"),
                                                         Command("Longbow1", "Langbogen"),
                                                         Command("Crossbow1", "Armbrust"),
                                                         Command("F1", "Pferde"),
                                                         Command("Fish1", "Fisch"),
                                                     }),
                                             Submenu("toBarracks1", "Kaserne",
                                                     {
                                                         Command("WoodenShield2", "Holzschild"),
                                                         Command("LongShield2", "Eisenschild"),
                                                         Command("LeatherArmor2", "Lederrüstung"),
                                                         Command("IronArmor2", "Eisenrüstung"),
                                                         Command("Handaxe2", "Handaxt"),
                                                         Command("Sword2", "Schwert"),
                                                         Command("Lance2", "Lanze"),
                                                         Command("Pike2", "Pike"),
                                                         Command("Longbow2", "Langbogen"),
                                                         Command("Crossbow2", "Armbrust"),
                                                         Command("Horse1", "Pferde"),
                                                     }),
                                         }),
                                 Submenu("Animals1", "Tiere",
                                         {
                                             Command("Wolf1", "Wolf"),
                                             Command("Fish2", "Fisch"),
                                             Command("Seasnake1", "Seeschlange"),
                                             Command("Seastar1", "Seestern"),
                                             Command("Crab1", "Krabbe"),
                                             Command("Seaflower1", "Seerose"),
                                             Command("Sealeaf1", "Seegras"),
                                             Command("Seaduck1", "Ente"),
                                         }),
                                 Submenu("Other1", "Anderes",
                                         {
                                             Command("Field1", "Feld"),
                                             Command("Winefield1", "Weinfeld"),
                                         }),
                                 Separator("N5"),
                                 Command("SetStreet1", "Straße", "Ctrl+S"),
                             }),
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
