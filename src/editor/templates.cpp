// The command templates of the Create menu as one constant table, in menu order.
#include "editor/templates.h"

#include <algorithm>
#include <array>

namespace vog {
namespace {

// Template lines are joined by a single CR: the insertion treats it as a line break, and no
// template ends with one, so an insertion in mid-line leaves no empty line behind.
constexpr std::array kTemplates{
    CommandTemplate{"Human1",
                    "!SET_CURR_PLAYER 0\r"
                    "!ENABLE_PLAYER 0\r"
                    "!SET_HUMAN_PLAYER"},
    CommandTemplate{"AI1",
                    "!SET_CURR_PLAYER 1\r"
                    "!ENABLE_PLAYER 1\r"
                    "!SET_AI_PLAYER\r"
                    "!SET_AI_CHARACTER TOWN_DEFENSE 0\r"
                    "!SET_AI_NO_BUILD\r"
                    "!SET_AI_RECRUIT_COUNT 0\r"
                    "!SET_AI_WORKER_FACTOR 0\r"
                    " \r"
                    "!SET_AI_CHARACTER TROUP_PARAM 0 12 4\r"
                    "!SET_AI_CHARACTER TROUP_PARAM 1 12 4\r"
                    "!SET_AI_CHARACTER TROUP_PARAM 2 12 4\r"
                    "!SET_AI_CHARACTER TROUP_PARAM 3 12 4"},
    CommandTemplate{"SimpleAttack1",
                    "!SET_AI_ATTACK TYPE 0\r"
                    "!SET_AI_ATTACK TOTAL_AMOUNT\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 0\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 1\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 2\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 3\r"
                    "!SET_AI_ATTACK TARGET \r"
                    "!COPY_AI_ATTACK"},
    CommandTemplate{"Attackafteramountoftime1",
                    "!SET_AI_ATTACK TYPE 1\r"
                    "!SET_AI_ATTACK TOTAL_AMOUNT\r"
                    "!SET_AI_ATTACK COUNTER\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 0\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 1\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 2\r"
                    "!SET_AI_ATTACK TROUP_AMOUNT 3\r"
                    "!SET_AI_ATTACK TARGET \r"
                    "!COPY_AI_ATTACK"},
    CommandTemplate{"akeallAttack1",
                    "!SET_AI_ATTACK TYPE 1\r"
                    "!SET_AI_ATTACK TOTAL_AMOUNT\r"
                    "!SET_AI_ATTACK TAKEALL\r"
                    "!SET_AI_ATTACK POSITION\r"
                    "!SET_AI_ATTACK TARGET \r"
                    "!COPY_AI_ATTACK"},
    CommandTemplate{"Storehouse1", "!SET_HOUSE 11"},
    CommandTemplate{"School1", "!SET_HOUSE 13"},
    CommandTemplate{"Inn1", "!SET_HOUSE 27"},
    CommandTemplate{"Quarry1", "!SET_HOUSE 14"},
    CommandTemplate{"WoodcutterS1", "!SET_HOUSE 9"},
    CommandTemplate{"Sawmill1", "!SET_HOUSE 0"},
    CommandTemplate{"Vineyard1", "!SET_HOUSE 28"},
    CommandTemplate{"Fishermans1", "!SET_HOUSE 6"},
    CommandTemplate{"Farm1", "!SET_HOUSE 8"},
    CommandTemplate{"Windmill1", "!SET_HOUSE 22"},
    CommandTemplate{"Bakery1", "!SET_HOUSE 7"},
    CommandTemplate{"SwineFarm1", "!SET_HOUSE 16"},
    CommandTemplate{"Butcher1", "!SET_HOUSE 24"},
    CommandTemplate{"annery1", "!SET_HOUSE 25"},
    CommandTemplate{"GoldMine1", "!SET_HOUSE 5"},
    CommandTemplate{"IronMine1", "!SET_HOUSE 4"},
    CommandTemplate{"CoalMine1", "!SET_HOUSE 3"},
    CommandTemplate{"Metallurgists1", "!SET_HOUSE 15"},
    CommandTemplate{"WeaponsWorkshop1", "!SET_HOUSE 19"},
    CommandTemplate{"ArmoryWorkshop1", "!SET_HOUSE 20"},
    CommandTemplate{"WeaponSmithy1", "!SET_HOUSE 1"},
    CommandTemplate{"WeaponSmithy2", "!SET_HOUSE 2"},
    CommandTemplate{"ArmorSmithy1", "!SET_HOUSE 10"},
    CommandTemplate{"Barracks1", "!SET_HOUSE 21"},
    CommandTemplate{"ownHall1", "!SET_HOUSE 18"},
    CommandTemplate{"VehiclesWorkshop1", "!SET_HOUSE 23"},
    CommandTemplate{"Watchtower1", "!SET_HOUSE 17"},
    CommandTemplate{"Militia1", "!SET_GROUP 14"},
    CommandTemplate{"Axeman1", "!SET_GROUP 15"},
    CommandTemplate{"Swordfighter1", "!SET_GROUP 16"},
    CommandTemplate{"Bowman1", "!SET_GROUP 17"},
    CommandTemplate{"Crossbowman1", "!SET_GROUP 18"},
    CommandTemplate{"Lancecarrier1", "!SET_GROUP 19"},
    CommandTemplate{"Pikeman1", "!SET_GROUP 20"},
    CommandTemplate{"Scouts1", "!SET_GROUP 21"},
    CommandTemplate{"Knights1", "!SET_GROUP 22"},
    CommandTemplate{"Babarian1", "!SET_GROUP 23"},
    CommandTemplate{"Rebel1", "!SET_GROUP 24"},
    CommandTemplate{"Rogue1", "!SET_GROUP 25"},
    CommandTemplate{"Warrior1", "!SET_GROUP 26"},
    CommandTemplate{"Vagabond1", "!SET_GROUP 27"},
    CommandTemplate{"Catapult1", "!SET_GROUP 28"},
    CommandTemplate{"Ballista1", "!SET_GROUP 29"},
    CommandTemplate{"Serf1", "!SET_UNIT 0"},
    CommandTemplate{"Laborer1", "!SET_UNIT 9"},
    CommandTemplate{"Stonemason1", "!SET_UNIT 10"},
    CommandTemplate{"Woodcutter1", "!SET_UNIT 10"},
    CommandTemplate{"Carpenter1", "!SET_UNIT 5"},
    CommandTemplate{"Farmer1", "!SET_UNIT 4"},
    CommandTemplate{"Baker1", "!SET_UNIT 6"},
    CommandTemplate{"AnimalBreeder1", "!SET_UNIT 3"},
    CommandTemplate{"Fisherman1", "!SET_UNIT 8"},
    CommandTemplate{"Miner1", "!SET_UNIT 2"},
    CommandTemplate{"Butcher2", "!SET_UNIT 7"},
    CommandTemplate{"Blacksmith1", "!SET_UNIT 11"},
    CommandTemplate{"Metallurgist1", "!SET_UNIT 12"},
    CommandTemplate{"Recruit1", "!SET_UNIT 13"},
    CommandTemplate{"reeTrunk1", "!ADD_WARE 0"},
    CommandTemplate{"Stone1", "!ADD_WARE 1"},
    CommandTemplate{"imber1", "!ADD_WARE 2"},
    CommandTemplate{"IronOre1", "!ADD_WARE 3"},
    CommandTemplate{"GoldOre1", "!ADD_WARE 4"},
    CommandTemplate{"Coal1", "!ADD_WARE 5"},
    CommandTemplate{"Iron1", "!ADD_WARE 6"},
    CommandTemplate{"Gold1", "!ADD_WARE 7"},
    CommandTemplate{"Vine1", "!ADD_WARE 8"},
    CommandTemplate{"Corn1", "!ADD_WARE 5"},
    CommandTemplate{"Loaves1", "!ADD_WARE 10"},
    CommandTemplate{"Flour1", "!ADD_WARE 11"},
    CommandTemplate{"Leather1", "!ADD_WARE 12"},
    CommandTemplate{"Sausages1", "!ADD_WARE 13"},
    CommandTemplate{"Pig1", "!ADD_WARE 14"},
    CommandTemplate{"Skin1", "!ADD_WARE 15"},
    CommandTemplate{"WoodenShield1", "!ADD_WARE 16"},
    CommandTemplate{"LongShield1", "!ADD_WARE 17"},
    CommandTemplate{"LeatherArmor1", "!ADD_WARE 18"},
    CommandTemplate{"IronArmor1", "!ADD_WARE 19"},
    CommandTemplate{"Handaxe1", "!ADD_WARE 20"},
    CommandTemplate{"Sword1", "!ADD_WARE 21"},
    CommandTemplate{"Lance1", "!ADD_WARE 22"},
    CommandTemplate{"Pike1", "!ADD_WARE 23"},
    CommandTemplate{"Longbow1", "!ADD_WARE 24"},
    CommandTemplate{"Crossbow1", "!ADD_WARE 25"},
    CommandTemplate{"F1", "!ADD_WARE 26"},
    CommandTemplate{"Fish1", "!ADD_WARE 27"},
    CommandTemplate{"WoodenShield2", "!ADD_WEAPON 16"},
    CommandTemplate{"LongShield2", "!ADD_WEAPON 17"},
    CommandTemplate{"LeatherArmor2", "!ADD_WEAPON 18"},
    CommandTemplate{"IronArmor2", "!ADD_WEAPON 19"},
    CommandTemplate{"Handaxe2", "!ADD_WEAPON 20"},
    CommandTemplate{"Sword2", "!ADD_WEAPON 21"},
    CommandTemplate{"Lance2", "!ADD_WEAPON 22"},
    CommandTemplate{"Pike2", "!ADD_WEAPON 23"},
    CommandTemplate{"Longbow2", "!ADD_WEAPON 24"},
    CommandTemplate{"Crossbow2", "!ADD_WEAPON 25"},
    CommandTemplate{"Horse1", "!ADD_WEAPON 26"},
    CommandTemplate{"Wolf1", "!SET_UNIT 24"},
    CommandTemplate{"Fish2", "!SET_UNIT 25"},
    CommandTemplate{"Seasnake1", "!SET_UNIT 26"},
    CommandTemplate{"Seastar1", "!SET_UNIT 27"},
    CommandTemplate{"Crab1", "!SET_UNIT 28"},
    CommandTemplate{"Seaflower1", "!SET_UNIT 29"},
    CommandTemplate{"Sealeaf1", "!SET_UNIT 30"},
    CommandTemplate{"Seaduck1", "!SET_UNIT 31"},
    CommandTemplate{"Field1", "!SET_FIELD"},
    CommandTemplate{"Winefield1", "!SET_WINEFIELD"},
    CommandTemplate{"SetStreet1", "!SET_STREET"},
};
static_assert(kTemplates.size() == 112, "one template per command item of the Create menu");

}  // namespace

std::span<const CommandTemplate> CommandTemplates() { return kTemplates; }

std::optional<std::string_view> TemplateFor(std::string_view item) {
  const auto found = std::find_if(kTemplates.begin(), kTemplates.end(),
                                  [item](const CommandTemplate& row) { return row.item == item; });
  if (found == kTemplates.end()) return std::nullopt;
  return found->text;
}

}  // namespace vog
