/*
 * Plays through the shipped shop scene by pressing its buttons and compares labels, inventory,
 * save file and reported events. A test sets up the inventory, saves it where the save file
 * matters, and only then opens the shop, because the weapon selected at the start depends on that
 * stock. Upgrade levels are stored from zero but shown from one, so stored level 2 reads as LVL 3.
 * A parameterized fixture on top of the same helpers covers the choice of the first weapon.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ItemData.h"
#include "game/ui/InventoryCellUI.h"
#include "game/ui/WeaponSelectorUI.h"
#include "game/weapons/WeaponData.h"
#include "tests/game/ui/ScreenScene.h"

namespace screentest {
namespace {

class ShopScreenTest : public ScreenScene {
 protected:
  std::string Selected() { return Label("Weapon Name"); }
  bool Interactable(std::string_view button) { return Named(button).GetComponent<engine::Button>()->Interactable(); }
  // The three cost cells of the upgrade panel as shown: item name and "held/needed" text.
  std::vector<std::string> Costs() {
    std::vector<std::string> costs;
    for (const char* cell : {"Cost Cell 1", "Cost Cell 2", "Cost Cell 3"}) {
      const InventoryCellUI& shown = *Named(cell).GetComponent<InventoryCellUI>();
      // Hidden cells are left out, so a weapon without a further upgrade gives an empty list.
      if (Shown(cell)) costs.push_back(shown.Name() + " " + shown.TextUI()->Value());
    }
    return costs;
  }
  engine::Color CostColor() { return Named("Cost Cell 1").GetComponent<InventoryCellUI>()->TextUI()->GetColor(); }
  // What the rifle's next level after `level` costs, from its data.
  static WeaponData::UpgradeData RifleCost(int level) {
    // The level counts from one, as on the labels: 1 gives the cost of a rifle that has not been
    // upgraded yet.
    return GameContent::Assets().Load<WeaponData>("assets/weapons/rifle.json")->GetUpgradeData(level);
  }
};

TEST_F(ShopScreenTest, BuyingTheBatWithItsPriceSavesAtOnceAndEquippingItIsSavedOnLeaving) {
  // Exactly the bat's price, so the purchase must leave zero.
  inventory().AddItem(ItemName::Silver, 100);
  GameManager::SaveAllData();
  Open("shop");
  ASSERT_EQ(Selected(), "Bat") << "the first affordable weapon not owned";
  EXPECT_EQ(Label("Price"), "100");
  EXPECT_EQ(Label("Damage Value"), "45");
  EXPECT_EQ(Label("Range Value"), "2.2");
  EXPECT_EQ(Label("Fire Rate Value"), "1.11");
  EXPECT_TRUE(Shown("Buy Button"));
  EXPECT_FALSE(Shown("Equip Button"));
  EXPECT_FALSE(Shown("Upgrade Button"));

  Press("Buy Button");
  EXPECT_EQ(inventory().GetItemCount(ItemName::Silver), 0);
  EXPECT_TRUE(inventory().GetWeaponData(UsableWeapon::Bat).Bought);
  EXPECT_EQ(inventory().EquipedWeapon, UsableWeapon::Rifle) << "buying does not equip";
  SaveData saved = Saved();
  // In the saved weapons the bat is at index 2; the rifle is at index 0.
  EXPECT_TRUE(saved.Weapons[2].Bought);
  // An item that has been used up stays in the save with a count of zero, so the list is not
  // empty.
  EXPECT_EQ(saved.Items, (std::vector<Inventory::ItemData>{{ItemName::Silver, 0}}));
  EXPECT_EQ(Label("Silver"), "0");
  EXPECT_FALSE(Shown("Buy Button"));
  EXPECT_FALSE(Shown("Not Enough Silver"));
  ASSERT_TRUE(Shown("Equip Button"));
  EXPECT_TRUE(Interactable("Equip Button"));

  Press("Equip Button");
  EXPECT_EQ(inventory().EquipedWeapon, UsableWeapon::Bat);
  EXPECT_FALSE(Interactable("Equip Button")) << "the equipped weapon cannot be equipped again";
  EXPECT_EQ(Saved().EquipedWeapon, UsableWeapon::Rifle) << "equipping alone is not saved";

  Press("Back Button");
  EXPECT_EQ(Saved().EquipedWeapon, UsableWeapon::Bat);

  // A fatal check, because the lines below index into the events.
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"Shop_Visited", "Weapon_Bought"}));
  EXPECT_EQ(events[0].Text("state"), "Visited");
  EXPECT_EQ(events[1].Text("name"), "Bat");
}

TEST_F(ShopScreenTest, BuyingWithoutEnoughSilverChangesNothingAndSaysSo) {
  // One silver short of the bat's price of 100.
  inventory().AddItem(ItemName::Silver, 99);
  GameManager::SaveAllData();
  // The whole text of the save is kept, so that any changed value would show in the comparison
  // after the press.
  const std::string before = SaveFile();
  Open("shop");
  ASSERT_EQ(Selected(), "Rifle") << "nothing to buy or upgrade: the equipped weapon";
  Press("Next Weapon");
  ASSERT_EQ(Selected(), "Bat");

  Press("Buy Button");
  EXPECT_EQ(inventory().GetItemCount(ItemName::Silver), 99);
  EXPECT_FALSE(inventory().GetWeaponData(UsableWeapon::Bat).Bought);
  EXPECT_EQ(SaveFile(), before);
  EXPECT_TRUE(Shown("Not Enough Silver"));
  EXPECT_TRUE(Shown("Buy Button"));
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Shop_Visited"});
}

TEST_F(ShopScreenTest, AnUpgradeSpendsItsCostRaisesTheLevelSavesAndReportsTheNextLevel) {
  // Two increases take the stored level from 0 to 2, which the shop shows as level 3 and for which
  // RifleCost takes 3.
  GameManager::Inventory()->IncreaseWeaponLevel(UsableWeapon::Rifle);
  GameManager::Inventory()->IncreaseWeaponLevel(UsableWeapon::Rifle);
  const WeaponData::UpgradeData cost = RifleCost(3);
  // The counts follow the order iron, nails, gear, here 2, 2 and 3. Holding exactly these lets the
  // upgrade go through once and leaves zero of each.
  inventory().AddItem(ItemName::Iron, cost.ItemsCount[0]);
  inventory().AddItem(ItemName::Nails, cost.ItemsCount[1]);
  inventory().AddItem(ItemName::Gear, cost.ItemsCount[2]);
  GameManager::SaveAllData();
  Open("shop");
  ASSERT_EQ(Selected(), "Rifle");
  EXPECT_EQ(Label("Shop Level"), "LVL 3");
  EXPECT_TRUE(Shown("Notification")) << "the rifle can be upgraded";

  Press("Upgrade Button");
  ASSERT_TRUE(Shown("Upgrade Panel"));
  EXPECT_FALSE(Shown("Shop Panel"));
  EXPECT_EQ(Label("Upgrade Level"), "level 3");
  EXPECT_EQ(Costs(), (std::vector<std::string>{"Iron 2/2", "Nails 2/2", "Gear 3/3"}));
  EXPECT_TRUE(Shown("Upgrade Able"));
  // Taken while the cost is met, to be compared with the colour after the items are spent.
  const engine::Color met = CostColor();

  Press("Upgrade Able");
  EXPECT_EQ(inventory().GetWeaponData(UsableWeapon::Rifle).UpgradeLevel, 3);
  for (ItemName kind : {ItemName::Iron, ItemName::Nails, ItemName::Gear}) EXPECT_EQ(inventory().GetItemCount(kind), 0);
  const SaveData saved = Saved();
  EXPECT_EQ(saved.Weapons[0].UpgradeLevel, 3);
  EXPECT_EQ(saved.Items, (std::vector<Inventory::ItemData>{
                             {ItemName::Iron, 0}, {ItemName::Nails, 0}, {ItemName::Gear, 0}}));
  ASSERT_EQ(EventNames(), (std::vector<std::string>{"Shop_Visited", "Weapong_Upgraded"}));
  EXPECT_EQ(events[1].Text("name"), "Rifle");
  // The event carries the level as shown, counted from one, so it says 4 while the inventory holds
  // 3.
  EXPECT_EQ(events[1].Text("level"), "4");

  // The next level is shown at once, and nothing is held for it.
  EXPECT_EQ(Label("Upgrade Level"), "level 4");
  EXPECT_EQ(Costs(), (std::vector<std::string>{"Iron 0/3", "Nails 0/2", "Gear 0/3"}));
  EXPECT_NE(CostColor(), met) << "a cost not met reads differently";
  EXPECT_FALSE(Shown("Upgrade Able"));
  EXPECT_TRUE(Shown("Upgrade Unable"));
}

TEST_F(ShopScreenTest, OneItemShortOfTheCostTheUpgradeIsGreyedAndPressingItDoesNothing) {
  const WeaponData::UpgradeData cost = RifleCost(1);
  inventory().AddItem(ItemName::Iron, cost.ItemsCount[0]);
  inventory().AddItem(ItemName::Nails, cost.ItemsCount[1]);
  // The first upgrade needs 1 iron, 1 nails and 2 gear; one gear less leaves that cell at 1/2 and
  // the other two met.
  inventory().AddItem(ItemName::Gear, cost.ItemsCount[2] - 1);
  GameManager::SaveAllData();
  const std::string before = SaveFile();
  Open("shop");
  EXPECT_EQ(Label("Shop Level"), "LVL 1");
  EXPECT_FALSE(Shown("Notification"));
  Press("Upgrade Button");
  EXPECT_EQ(Label("Upgrade Level"), "level 1");
  EXPECT_EQ(Costs(), (std::vector<std::string>{"Iron 1/1", "Nails 1/1", "Gear 1/2"}));
  ASSERT_TRUE(Shown("Upgrade Unable"));
  EXPECT_FALSE(Shown("Upgrade Able"));

  // A press on the greyed button must leave level, items, save and events as they were.
  Press("Upgrade Unable");
  EXPECT_EQ(inventory().GetWeaponData(UsableWeapon::Rifle).UpgradeLevel, 0);
  EXPECT_EQ(inventory().GetItemCount(ItemName::Gear), 1);
  EXPECT_EQ(SaveFile(), before);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"Shop_Visited"});
}

TEST_F(ShopScreenTest, AWeaponAtTheTopLevelShowsMaxAndNoCosts) {
  // Starting from level 0, this many increases reach the top level.
  for (int level = 0; level < WeaponData::UpgradeLevels; ++level) inventory().IncreaseWeaponLevel(UsableWeapon::Rifle);
  // Far more of each item than the upgrades seen above need, so a shortage cannot be the reason
  // that upgrading is refused.
  inventory().AddItem(ItemName::Iron, 100);
  inventory().AddItem(ItemName::Nails, 100);
  inventory().AddItem(ItemName::Gear, 100);
  Open("shop");
  ASSERT_EQ(Selected(), "Rifle");
  EXPECT_EQ(Label("Shop Level"), "LVL MAX");
  EXPECT_FALSE(Shown("Notification"));
  Press("Upgrade Button");
  EXPECT_EQ(Label("Upgrade Level"), "max");
  EXPECT_TRUE(Costs().empty());
  EXPECT_TRUE(Shown("Upgrade Unable"));
  // At the top level the bar is completely filled.
  EXPECT_EQ(Named("Level Fill").GetComponent<engine::Image>()->FillAmount(), 1.0f);
}

// Where the selector opens, and how it wraps.
struct Opening {
  const char* what;
  int silver;
  std::vector<UsableWeapon> owned;  // besides the rifle
  UsableWeapon equipped;
  std::vector<Inventory::ItemData> items;
  const char* selected;
};

// Test names show the case, not its bytes.
void PrintTo(const Opening& c, std::ostream* out) { *out << c.what; }

// Deriving from the shop fixture gives the cases its Open and Selected helpers along with the
// parameter.
class SelectorOpeningTest : public ShopScreenTest, public ::testing::WithParamInterface<Opening> {};

TEST_P(SelectorOpeningTest, OpensOnWhatThePlayerCameFor) {
  const Opening& c = GetParam();
  // All of the state has to be in place before Open, since the selector makes its choice when the
  // scene starts.
  inventory().AddItem(ItemName::Silver, c.silver);
  for (UsableWeapon weapon : c.owned) inventory().SetWeaponStatus(weapon, true);
  inventory().EquipedWeapon = c.equipped;
  for (const Inventory::ItemData& item : c.items) inventory().AddItem(item.Name, item.Count);
  Open("shop");
  EXPECT_EQ(Selected(), c.selected);
}

// The cases go down the order of preference. With 250 silver the railgun is affordable and wins
// over the equipped bat. With no silver but the items for its upgrade, the bat wins over the
// equipped rifle. With neither, the equipped crossbow is selected.
INSTANTIATE_TEST_SUITE_P(
    Shop, SelectorOpeningTest,
    ::testing::Values(
        Opening{"affordable and not owned, though another is equipped", 250, {UsableWeapon::Bat}, UsableWeapon::Bat, {},
                "Railgun"},
        Opening{"else upgradable", 0, {UsableWeapon::Bat}, UsableWeapon::Rifle,
                {{ItemName::Iron, 1}, {ItemName::Nails, 1}, {ItemName::Reel, 2}}, "Bat"},
        Opening{"else the equipped weapon", 0, {UsableWeapon::Crossbow}, UsableWeapon::Crossbow, {}, "Crossbow"}),
    [](const auto& test) { return std::to_string(test.index); });

TEST_F(ShopScreenTest, TheArrowsWrapAtBothEnds) {
  // With an empty stock the shop opens on the equipped rifle, which is the first weapon in the
  // row, so one step back must land on the last, the Tesla.
  Open("shop");
  ASSERT_EQ(Selected(), "Rifle");
  Press("Previous Weapon");
  EXPECT_EQ(Selected(), "Tesla");
  EXPECT_EQ(Label("Price"), "1200");
  Press("Next Weapon");
  EXPECT_EQ(Selected(), "Rifle");
}

}  // namespace
}  // namespace screentest
