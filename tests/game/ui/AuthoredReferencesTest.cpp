/*
 * Builds a shop panel whose JSON leaves out some of its object references, then checks that the
 * build logs the missing ones by object, component and field, and that buying through such a panel
 * takes no Silver and gives no weapon. The log capture has to be in place before the build,
 * because that is when the messages are written.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/ui/ShopUI.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace {

class AuthoredReferencesTest : public GameStateTest {};

TEST_F(AuthoredReferencesTest, AShopPanelMissingReferencesNamesThemAndLeavesTheStockAlone) {
  GameManager::Initialize();
  GameManager::Inventory()->AddItem(ItemName::Silver, 500);
  engine::testing::GameContentFixture content(RegisterGameTypes);
  content.LinkShipped("assets");
  // The price label is the only reference the panel is given, so it is the one that must stay out
  // of the log.
  content.Write("scenes/shop.json", R"({ "objects": [
    { "name": "Selector", "components": [ { "type": "WeaponSelectorUI",
      "_weapons": [ { "_data": "assets/weapons/bat.json", "_icon": "" } ] } ] },
    { "id": "price", "name": "Price", "components": [ { "type": "RectTransform" }, { "type": "Text" } ] },
    { "name": "Panel", "components": [ { "type": "ShopUI", "_priceText": "price" } ] } ] })");
  engine::ContentErrors errors;
  auto scene = content.assets->PrepareScene("scenes/shop.json", errors);
  // A reference left unset is no content error: the scene still prepares, and the gap is reported
  // later, during Build.
  ASSERT_TRUE(errors.Empty());

  engine::LogCapture log;
  std::vector<engine::GameObject*> created;
  scene->Build(content.world.world(), nullptr, std::nullopt, created);
  EXPECT_TRUE(log.Contains("Panel/ShopUI._buyButton: not set"));
  EXPECT_TRUE(log.Contains("Panel/ShopUI._weaponIcon: not set"));
  EXPECT_FALSE(log.Contains("_priceText"));

  // The panel is the last object in the JSON and is taken from the end of the created list, so new
  // objects belong before it.
  created.back()->GetComponent<ShopUI>()->BuyCurrentWeapon();
  EXPECT_EQ(GameManager::Inventory()->GetItemCount(ItemName::Silver), 500);
  EXPECT_FALSE(GameManager::Inventory()->GetWeaponData(UsableWeapon::Bat).Bought);
}

}  // namespace
