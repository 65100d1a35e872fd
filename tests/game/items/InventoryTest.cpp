/*
 * Pins down how an Inventory counts items, keeps level loot apart from the stock and survives a
 * save. Items go in through AddItem or, as loot, through AddItemTemp, whose list reaches the stock
 * at ApplyTempItems and is dropped by ClearTempItems. PopulateSaveData writes stock and weapons
 * into a SaveData and LoadFromSaveData reads them back, merging repeated items and letting a later
 * weapon entry win. The last test loads the shipped item assets and checks that the storage and a
 * direct load yield the same object.
 */
#include "game/items/Inventory.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Log.h"
#include "game/flow/GameContent.h"
#include "game/flow/SaveData.h"
#include "game/items/ItemDataStorage.h"

namespace {

TEST(InventoryTest, FreshInventoryOwnsOnlyTheRifleAndNoItems) {
  const Inventory inventory;
  EXPECT_EQ(inventory.EquipedWeapon, UsableWeapon::Rifle);
  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    const auto weapon = static_cast<UsableWeapon>(kind);
    EXPECT_EQ(inventory.GetWeaponData(weapon), (Inventory::WeaponData{weapon, 0, weapon == UsableWeapon::Rifle}));
  }
  // Asking for a kind that was not received has to read 0 rather than fail.
  for (int kind = 0; kind < ItemNameCount; ++kind) EXPECT_EQ(inventory.GetItemCount(static_cast<ItemName>(kind)), 0);
}

// Removal is all or nothing: 4 held less 5 fails and leaves 4, while 5 less 5 succeeds and leaves
// 0. A negative amount is refused, so it cannot serve to add items. Removing 0 succeeds for a kind
// in stock but fails for one that was not received.
TEST(InventoryTest, RemoveItemsNeedsEnough) {
  const struct {
    int held;  // -1: never received
    int removed;
    bool succeeds;
    int left;
  } cases[] = {
      {5, 5, true, 0}, {4, 5, false, 4}, {-1, 1, false, 0}, {-1, 0, false, 0}, {3, 0, true, 3}, {3, -2, false, 3},
  };
  for (const auto& c : cases) {
    Inventory inventory;
    // A held of -1 skips AddItem altogether, so the inventory has not seen the kind at all.
    if (c.held >= 0) inventory.AddItem(ItemName::Gold, c.held);
    EXPECT_EQ(inventory.RemoveItems(ItemName::Gold, c.removed), c.succeeds) << c.held << " - " << c.removed;
    EXPECT_EQ(inventory.GetItemCount(ItemName::Gold), c.left) << c.held << " - " << c.removed;
  }
}

TEST(InventoryTest, CountsSaturateInsteadOfWrappingRound) {
  Inventory inventory;
  inventory.AddItem(ItemName::Silver, std::numeric_limits<int>::max());
  // The stock is already at the largest int, so a plain sum would overflow; the count has to stay
  // at that limit.
  inventory.AddItem(ItemName::Silver, 10);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Silver), std::numeric_limits<int>::max());
}

TEST(InventoryTest, LootJoinsTheStockOnlyWhenApplied) {
  Inventory inventory;
  inventory.AddItem(ItemName::Silver, 10);
  inventory.AddItemTemp(ItemName::Gear, 2);
  inventory.AddItemTemp(ItemName::Silver, 5);
  inventory.AddItemTemp(ItemName::Gear, 3);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Gear), 0);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Silver), 10);

  // A copy is taken because ApplyTempItems empties the temporary list, and the same loot is needed
  // again for the doubling.
  const std::vector<Inventory::ItemData> loot = inventory.GetTempItems();
  inventory.ApplyTempItems();
  // Gear came in as 2 and then 3; both merge into one entry of 5 that keeps its place ahead of
  // Silver.
  EXPECT_EQ(loot, (std::vector<Inventory::ItemData>{{ItemName::Gear, 5}, {ItemName::Silver, 5}}));
  EXPECT_EQ(inventory.GetItemCount(ItemName::Gear), 5);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Silver), 15);
  EXPECT_TRUE(inventory.GetTempItems().empty());

  // Doubling after an ad: the loot once more through the temporary list.
  for (const Inventory::ItemData& item : loot) inventory.AddItemTemp(item.Name, item.Count);
  inventory.ApplyTempItems();
  EXPECT_EQ(inventory.GetItemCount(ItemName::Gear), 10);

  inventory.AddItemTemp(ItemName::Bulb, 4);
  inventory.ClearTempItems();
  inventory.ApplyTempItems();
  EXPECT_EQ(inventory.GetItemCount(ItemName::Bulb), 0);
}

TEST(InventoryTest, SavedListsFollowFirstReceiptAndEnumerationOrder) {
  Inventory inventory;
  inventory.AddItem(ItemName::Reel, 1);
  inventory.AddItem(ItemName::Silver, 2);
  inventory.AddItem(ItemName::Reel, 1);
  inventory.AddItemTemp(ItemName::Gold, 9);  // never saved
  inventory.SetWeaponStatus(UsableWeapon::Tesla, true);
  // Tesla starts at level 0, so two increases give the level 2 expected below.
  inventory.IncreaseWeaponLevel(UsableWeapon::Tesla);
  inventory.IncreaseWeaponLevel(UsableWeapon::Tesla);
  inventory.EquipedWeapon = UsableWeapon::Tesla;

  SaveData record;
  inventory.PopulateSaveData(record);
  EXPECT_EQ(record.Items, (std::vector<Inventory::ItemData>{{ItemName::Reel, 2}, {ItemName::Silver, 2}}));
  // Stops the test on a wrong size, since the lines below index the list unchecked.
  ASSERT_EQ(record.Weapons.size(), 8u);
  for (int kind = 0; kind < UsableWeaponCount; ++kind) EXPECT_EQ(record.Weapons[kind].Name, UsableWeapon(kind));
  EXPECT_EQ(record.Weapons[7], (Inventory::WeaponData{UsableWeapon::Tesla, 2, true}));
  EXPECT_EQ(record.EquipedWeapon, UsableWeapon::Tesla);

  Inventory loaded;
  loaded.LoadFromSaveData(record);
  // Saving what was just loaded must give an equal record, which covers the order of the lists as
  // well as their values.
  SaveData again;
  loaded.PopulateSaveData(again);
  EXPECT_EQ(again, record);
}

TEST(InventoryTest, ItemKindListedTwiceInAHandEditedFileIsMerged) {
  SaveData record;
  std::string error;
  ASSERT_TRUE(record.LoadFromJson(R"({"Items":[{"Name":0,"Count":100},{"Name":3,"Count":1},{"Name":0,"Count":50}]})",
                                  error));
  Inventory inventory;
  // The capture has to exist before the load, which is when the warning is logged.
  engine::LogCapture log;
  inventory.LoadFromSaveData(record);
  EXPECT_EQ(inventory.GetItemCount(ItemName::Silver), 150);
  EXPECT_TRUE(log.Contains("more than once"));
  SaveData saved;
  inventory.PopulateSaveData(saved);
  EXPECT_EQ(saved.Items, (std::vector<Inventory::ItemData>{{ItemName::Silver, 150}, {ItemName::Gear, 1}}))
      << "the kind keeps the place of its first mention, and the next save lists it once";
}

TEST(InventoryTest, WeaponListedTwiceOrMissingFollowsTheFileInOrder) {
  SaveData record;
  // The two bat entries are applied in turn, so the later one decides: level 4 and not bought. The
  // rifle is not listed and keeps the bought state of a fresh inventory.
  record.Weapons = {{UsableWeapon::Bat, 2, true}, {UsableWeapon::Bat, 4, false}};
  Inventory inventory;
  inventory.LoadFromSaveData(record);
  EXPECT_EQ(inventory.GetWeaponData(UsableWeapon::Bat), (Inventory::WeaponData{UsableWeapon::Bat, 4, false}));
  EXPECT_TRUE(inventory.GetWeaponData(UsableWeapon::Rifle).Bought);
}

TEST(ItemDataStorageTest, ShippedStorageDescribesEveryKindAndCupIsFindable) {
  GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
  const auto storage = GameContent::Load<ItemDataStorage>("Datas/Items/storage");
  ASSERT_TRUE(storage);
  ASSERT_EQ(storage->Datas().size(), 9u);
  for (int kind = 0; kind < ItemNameCount; ++kind) {
    const ItemData* data = storage->GetData(static_cast<ItemName>(kind));
    ASSERT_NE(data, nullptr) << kind;
    EXPECT_FALSE(data->NameText().empty());
    EXPECT_FALSE(data->Description().empty());
    EXPECT_FALSE(data->Icon().empty());
  }
  const std::shared_ptr<const ItemData> cup = GameContent::Load<ItemData>("Datas/Items/Cup");
  ASSERT_TRUE(cup);
  EXPECT_EQ(cup->Name(), ItemName::Iron);
  EXPECT_EQ(GameContent::Assets().PathOf(*cup), "assets/items/cup.json");
  EXPECT_EQ(GameContent::ContentPath("Datas/Items/Cup"), "assets/items/cup.json");
  EXPECT_TRUE(GameContent::ContentPath("Items/Cup").empty());
  EXPECT_EQ(storage->GetData(ItemName::Iron), cup.get()) << "the storage shares the loaded item";
}

}  // namespace
