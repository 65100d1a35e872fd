/*
 * Checks the weapon upgrade rules twice: first against small weapon tables written to a temporary
 * folder, then against the shipped content. The fixture points the process-wide GameContent at its
 * folder, writes three items and builds a railgun table on request, and the tests query a copy of
 * the loaded weapon. Levels count from 1 and table entries from 0, so level n reads entry n - 1
 * and level 0 means not upgraded. Because loaded files are cached, each rewrite on disk must be
 * followed by reopening the folder before the next load.
 */
#include "game/weapons/WeaponData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/weapons/WeaponDataWriter.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/TempFolder.h"

namespace {

// A content folder of its own: three items and one weapon whose table is written per test.
class WeaponDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameContent::SetFolder(_content.Path());
    // File and item names differ here: cup.json holds Iron, the item that ResetUpgrades later puts
    // in all three slots.
    _content.Write("assets/items/cup.json", R"({"type":"ItemData","_name":"Iron"})");
    _content.Write("assets/items/gear.json", R"({"type":"ItemData","_name":"Gear"})");
    _content.Write("assets/items/nails.json", R"({"type":"ItemData","_name":"Nails"})");
  }
  // The content folder is static state, so it is handed back or later tests would go on loading
  // from this one.
  void TearDown() override { GameContent::ResetFolder(); }

  // The folder read afresh: the database serves each file as it was when first loaded.
  void Reopen() { GameContent::SetFolder(_content.Path()); }

  // Entry k (from 0) has multiplier first + k/10 unless given, and costs k+1, k+2, k+3.
  WeaponData Weapon(int entries = 10, float first = 1.0f, float last = 2.0f) {
    std::string upgrades;
    for (int k = 0; k < entries; ++k) {
      // Entries between the ends ignore both arguments: with first 1.5 and last 3.0, entry 2 is
      // still 1.2. With a single entry, first wins and last is unused.
      const float multiplier = k == 0 ? first : k == entries - 1 ? last : 1.0f + 0.1f * static_cast<float>(k);
      upgrades += (k ? "," : "") + std::string(R"({"DamageMultiplier":)") + std::to_string(multiplier) +
                  R"(,"ItemsCount":[)" + std::to_string(k + 1) + "," + std::to_string(k + 2) + "," +
                  std::to_string(k + 3) + "]}";
    }
    _content.Write("assets/weapons/railgun.json",
                   R"({"type":"WeaponData","_name":"Railgun","_damage":50,"_type":"Rifle","_price":250,)"
                   R"("_requiredItems":["assets/items/cup.json","assets/items/gear.json","assets/items/nails.json"],)"
                   R"("_upgrades":[)" + upgrades + "]}");
    // Without this, a test that calls Weapon twice would get its first table back from the cache.
    Reopen();
    const std::shared_ptr<const WeaponData> weapon = GameContent::Load<WeaponData>("Datas/Weapons/Railgun");
    EXPECT_TRUE(weapon);
    // Returns a copy, so tests may change the weapon while the loaded asset stays const and
    // shared. A failed load is recorded above and yields a default weapon.
    return weapon ? *weapon : WeaponData{};
  }

  static Inventory AtLevel(int level) {
    Inventory inventory;
    for (int i = 0; i < level; ++i) inventory.IncreaseWeaponLevel(UsableWeapon::Railgun);
    return inventory;
  }

  engine::testing::TempFolder _content;
};

TEST_F(WeaponDataTest, MultiplierIsOneAtLevelZeroAndTheReachedEntryAbove) {
  // First is 1.5 rather than 1 so that level 0 wrongly reading entry 0 would show.
  const WeaponData weapon = Weapon(10, 1.5f, 3.0f);
  EXPECT_EQ(weapon.DamageMultiplier(AtLevel(0)), 1.0f) << "whatever the table says";
  EXPECT_FLOAT_EQ(weapon.DamageMultiplier(AtLevel(1)), 1.5f);
  EXPECT_FLOAT_EQ(weapon.DamageMultiplier(AtLevel(3)), 1.2f) << "level 3 uses entry 2";
  EXPECT_FLOAT_EQ(weapon.DamageMultiplier(AtLevel(10)), 3.0f);
  EXPECT_EQ(weapon.GetUpgradeData(3).ItemsCount, (std::vector<int>{3, 4, 5}));
  EXPECT_EQ(weapon.SpeedMultiplier(), 1.0f) << "constructor default when not authored";
  EXPECT_EQ(weapon.KnockbakStrength(), 1.0f);
}

TEST_F(WeaponDataTest, UpgradeNeedsTheNextLevelsFullCost) {
  const WeaponData weapon = Weapon();
  // The argument is the level to be reached, so a table of ten entries accepts 1 to 10.
  EXPECT_FALSE(weapon.CheckUpgrade(0));
  EXPECT_TRUE(weapon.CheckUpgrade(1));
  EXPECT_TRUE(weapon.CheckUpgrade(10));
  EXPECT_FALSE(weapon.CheckUpgrade(11));

  // Level 2 to 3 costs entry 2: 3 Iron, 4 Gear, 5 Nails.
  const struct {
    int iron, gear, nails;
    bool available;
  } cases[] = {{3, 4, 5, true}, {2, 4, 5, false}, {3, 3, 5, false}, {3, 4, 4, false}, {30, 40, 50, true}};
  for (const auto& c : cases) {
    // A fresh inventory per case, or the counts would add up from one case to the next.
    Inventory inventory = AtLevel(2);
    // Each refused case is short by one piece of a single item, which shows that all three counts
    // are compared; a surplus does no harm.
    inventory.AddItem(ItemName::Iron, c.iron);
    inventory.AddItem(ItemName::Gear, c.gear);
    inventory.AddItem(ItemName::Nails, c.nails);
    EXPECT_EQ(weapon.CheckIfUpgradeAviable(inventory), c.available) << c.iron << " " << c.gear << " " << c.nails;
  }

  // Far more items than any entry costs, so only the level cap can refuse.
  Inventory rich = AtLevel(10);
  rich.AddItem(ItemName::Iron, 1000);
  rich.AddItem(ItemName::Gear, 1000);
  rich.AddItem(ItemName::Nails, 1000);
  EXPECT_FALSE(weapon.CheckIfUpgradeAviable(rich)) << "level 10 is the last";
}

TEST_F(WeaponDataTest, GameStateInventoryServesWhenNoneIsGiven) {
  const WeaponData weapon = Weapon(10, 1.3f, 2.0f);
  engine::testing::TempFolder data;
  engine::DataFolder::SetPath(data.Path());
  GameManager::Reset();
  // Before Initialize the weapon counts as level 0 and offers no upgrade.
  EXPECT_EQ(weapon.CurrentLevel(), 0);
  EXPECT_FALSE(weapon.UpgaradeAviable());
  GameManager::Initialize();
  GameManager::Inventory()->IncreaseWeaponLevel(UsableWeapon::Railgun);
  // Exactly the price of going from level 1 to 2, which is entry 1: 2, 3 and 4.
  GameManager::Inventory()->AddItem(ItemName::Iron, 2);
  GameManager::Inventory()->AddItem(ItemName::Gear, 3);
  GameManager::Inventory()->AddItem(ItemName::Nails, 4);
  EXPECT_EQ(weapon.CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(weapon.DamageMultiplier(), 1.3f);
  EXPECT_TRUE(weapon.UpgaradeAviable());
  // The game state is dropped while the data path still points at the temporary folder; left
  // alive, it would carry a level 1 railgun into later tests.
  GameManager::Reset();
  engine::DataFolder::ResetPath();
}

TEST_F(WeaponDataTest, OutOfRangeUpgradeLevelIsANeutralEntryAndALogLine) {
  const WeaponData weapon = Weapon();
  engine::LogCapture log;
  EXPECT_EQ(weapon.GetUpgradeData(11).DamageMultiplier, 1.0f);
  EXPECT_EQ(weapon.GetUpgradeData(0).ItemsCount, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(log.Count("no upgrade level"), 2);
}

// A shooter asks for the multiplier on every shot; a level past the table is worth one line.
TEST_F(WeaponDataTest, LevelPastTheTableIsLoggedOncePerLevelHoweverOftenItIsUsed) {
  const WeaponData weapon = Weapon(5);
  const Inventory atSeven = AtLevel(7);
  const Inventory atNine = AtLevel(9);
  engine::LogCapture log;
  // The two levels alternate, so remembering just the last reported level would log on every shot.
  // The direct lookup of level 7 shares the same record: 699 lookups leave two lines.
  for (int shot = 0; shot < 233; ++shot) {
    EXPECT_EQ(weapon.DamageMultiplier(atSeven), 1.0f);
    EXPECT_EQ(weapon.DamageMultiplier(atNine), 1.0f);
    EXPECT_EQ(weapon.GetUpgradeData(7).DamageMultiplier, 1.0f);
  }
  EXPECT_EQ(log.Count("no upgrade level"), 2);
  // The space after the number keeps 7 from matching a longer number such as 70.
  EXPECT_EQ(log.Count("Railgun: no upgrade level 7 "), 1);
  EXPECT_EQ(log.Count("Railgun: no upgrade level 9 "), 1);
}

TEST_F(WeaponDataTest, SetDamageMultiplierSpreadsTheEndsRoundedToHundredths) {
  WeaponData weapon = Weapon(10, 1.0f, 2.0f);
  weapon.SetDamageMultiplier();
  // The step is (2 - 1) / 9, so entry 5 is 1.5556, rounded to 1.56.
  const float expected[] = {1.0f, 1.11f, 1.22f, 1.33f, 1.44f, 1.56f, 1.67f, 1.78f, 1.89f, 2.0f};
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(weapon.GetUpgradeData(level).DamageMultiplier, expected[level - 1]) << "entry " << level - 1;
    EXPECT_EQ(weapon.GetUpgradeData(level).ItemsCount, (std::vector<int>{level, level + 1, level + 2}));
  }

  // Exact ties go to the even hundredth: the middles 1.125 and 1.375 become 1.12 and 1.38.
  WeaponData down = Weapon(3, 1.0f, 1.25f);
  // Both middles are exact in binary, so they are true ties. Two are needed: rounding halves up
  // would give 1.13 here, and rounding them down would give 1.37 below.
  down.SetDamageMultiplier();
  EXPECT_EQ(down.GetUpgradeData(2).DamageMultiplier, 1.12f);
  WeaponData up = Weapon(3, 1.0f, 1.75f);
  up.SetDamageMultiplier();
  EXPECT_EQ(up.GetUpgradeData(2).DamageMultiplier, 1.38f);
}

TEST_F(WeaponDataTest, ResetUpgradesAndItemsSum) {
  WeaponData weapon = Weapon();
  engine::LogCapture log;
  // Entry k costs 6 + 3k pieces, and k from 0 to 9 sums to 45, which makes 195.
  EXPECT_EQ(weapon.ShowItemsSum(), (1 + 2 + 3) * 10 + 3 * 45);
  EXPECT_TRUE(log.Contains(std::to_string((1 + 2 + 3) * 10 + 3 * 45)));

  ASSERT_TRUE(weapon.ResetUpgrades());
  ASSERT_EQ(weapon.UpgradeCount(), 10);
  for (int level = 1; level <= 10; ++level) {
    EXPECT_EQ(weapon.GetUpgradeData(level), (WeaponData::UpgradeData{1.0f, {0, 0, 0}}));
  }
  const std::shared_ptr<const ItemData> cup = GameContent::Load<ItemData>("Datas/Items/Cup");
  const std::vector<std::shared_ptr<const ItemData>> items = weapon.RequiredItems();
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) {
    EXPECT_EQ(item->Name(), ItemName::Iron);
    EXPECT_EQ(item, cup) << "the one shared Datas/Items/Cup asset";
  }
  EXPECT_EQ(weapon.ShowItemsSum(), 0);

  // Written back, the asset keeps its other fields and reads back the same.
  ASSERT_TRUE(WeaponDataWriter::WriteUpgradeTable("Datas/Weapons/Railgun", weapon));
  Reopen();
  const std::shared_ptr<const WeaponData> reread = GameContent::Load<WeaponData>("Datas/Weapons/Railgun");
  ASSERT_TRUE(reread);
  EXPECT_EQ(reread->Price(), 250);
  EXPECT_EQ(reread->Damage(), 50.0f);
  EXPECT_EQ(reread->GetUpgradeData(10), (WeaponData::UpgradeData{1.0f, {0, 0, 0}}));
  // Compared with a new load, because reopening the folder replaced the cup asset held above.
  EXPECT_EQ(reread->RequiredItems()[2], GameContent::Load<ItemData>("Datas/Items/Cup"));
}

TEST_F(WeaponDataTest, ResetWithoutThePlaceholderItemChangesNothing) {
  WeaponData weapon = Weapon();
  std::filesystem::remove(_content.Path() / "assets/items/cup.json");
  // Drops the cached cup; otherwise the reset would still find it after the file is gone.
  Reopen();
  engine::LogCapture log;
  EXPECT_FALSE(weapon.ResetUpgrades());
  EXPECT_TRUE(log.Contains("Datas/Items/Cup"));
  EXPECT_EQ(weapon.GetUpgradeData(2).ItemsCount, (std::vector<int>{2, 3, 4}));
}

TEST_F(WeaponDataTest, TableShorterThanThreeKindsIsAContentError) {
  _content.Write("assets/weapons/bat.json", R"({"type":"WeaponData","_name":"Bat",)"
                                            R"("_requiredItems":["assets/items/cup.json"],)"
                                            R"("_upgrades":[{"DamageMultiplier":1.1,"ItemsCount":[1,2]}],"_typo":0})");
  // One load must report all three mistakes instead of stopping at the first.
  engine::LogCapture log;
  EXPECT_FALSE(GameContent::Load<WeaponData>("Datas/Weapons/Bat"));
  EXPECT_TRUE(log.Contains("bat.json: WeaponData._upgrades[0].ItemsCount: needs a count for each of the three items"));
  EXPECT_TRUE(log.Contains("bat.json: WeaponData._requiredItems: an upgrade table needs three required items"));
  EXPECT_TRUE(log.Contains("bat.json: WeaponData._typo: unknown field"));
}

// The shipped weapons: each distinct, a ladder worth climbing, prices from the economy.
TEST(ShippedWeaponsTest, EveryWeaponLoadsWithATenLevelLadder) {
  GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
  // Indexed by the UsableWeapon value, so a new weapon needs its price added at the matching
  // position.
  const int prices[] = {0, 250, 100, 0, 600, 900, 400, 1200};
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    const auto name = static_cast<UsableWeapon>(kind);
    SCOPED_TRACE(std::string(ToString(name)));
    const std::shared_ptr<const WeaponData> weapon = GameContent::Load<WeaponData>(WeaponData::ResourcePath(name));
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->Name(), name);
    EXPECT_EQ(weapon->Price(), prices[kind]);
    EXPECT_EQ(weapon->Type() == WeaponType::Bat, name == UsableWeapon::Bat);
    ASSERT_EQ(weapon->UpgradeCount(), WeaponData::UpgradeLevels);
    const std::vector<std::shared_ptr<const ItemData>>& items = weapon->RequiredItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_NE(items[0]->Name(), items[1]->Name());
    EXPECT_NE(items[1]->Name(), items[2]->Name());
    EXPECT_NE(items[0]->Name(), items[2]->Name());
    for (const auto& item : items) EXPECT_GT(static_cast<int>(item->Name()), static_cast<int>(ItemName::Gold));
    // Starting from 1, the level 0 multiplier, forces level 1 to be a gain already. Multipliers
    // must rise strictly, while the total cost may stay level but not fall.
    float previous = 1.0f;
    int previousCost = 0;
    for (int level = 1; level <= WeaponData::UpgradeLevels; ++level) {
      const WeaponData::UpgradeData upgrade = weapon->GetUpgradeData(level);
      EXPECT_GT(upgrade.DamageMultiplier, previous);
      const int cost = upgrade.ItemsCount[0] + upgrade.ItemsCount[1] + upgrade.ItemsCount[2];
      EXPECT_GE(cost, previousCost);
      previous = upgrade.DamageMultiplier;
      previousCost = cost;
    }
    EXPECT_GE(previous, 2.2f);
  }
}

}  // namespace
