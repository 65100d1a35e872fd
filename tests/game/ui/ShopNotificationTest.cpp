/*
 * Checks the shop's notification mark against different stocks of silver, weapons and items. Each
 * case fills the inventory first, then builds a scene with one mark that watches two weapons, runs
 * a single frame and reads the image's colour. White means the mark is shown and clear means it is
 * hidden.
 */
#include "game/ui/ShopNotification.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace {

struct Case {
  const char* what;
  int silver;
  bool batOwned;
  std::vector<Inventory::ItemData> items;
  bool shown;
};

// Test names show the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ShopNotificationTest : public GameStateTest, public ::testing::WithParamInterface<Case> {};

// Watching the bat (100 silver) and the railgun (250).
TEST_P(ShopNotificationTest, ShowsWhenAWatchedWeaponCanBeBoughtOrUpgraded) {
  const Case& c = GetParam();
  GameManager::Initialize();
  Inventory& inventory = *GameManager::Inventory();
  inventory.AddItem(ItemName::Silver, c.silver);
  inventory.SetWeaponStatus(UsableWeapon::Bat, c.batOwned);
  for (const Inventory::ItemData& item : c.items) inventory.AddItem(item.Name, item.Count);

  engine::testing::GameContentFixture content(RegisterGameTypes);
  content.LinkShipped("assets");
  // The authored colour is a half-transparent red, neither of the two expected results, so the
  // component must have written the colour that is read back.
  content.Write("scenes/mark.json", R"({ "objects": [ { "id": "mark", "name": "Mark", "components": [
    { "type": "RectTransform" }, { "type": "Image", "_color": "#FF000080" },
    { "type": "ShopNotification", "_notificationImage": "mark",
      "_weapons": ["assets/weapons/bat.json", "assets/weapons/railgun.json"] } ] } ] })");
  engine::ContentErrors errors;
  auto scene = content.assets->PrepareScene("scenes/mark.json", errors);
  ASSERT_TRUE(errors.Empty());
  std::vector<engine::GameObject*> created;
  scene->Build(content.world.world(), nullptr, std::nullopt, created);
  content.world.Step();

  // The mark is the scene's first object, so it is also the first one in `created`.
  const engine::Color color = created.front()->GetComponent<engine::Image>()->GetColor();
  EXPECT_EQ(color, c.shown ? engine::Colors::White : engine::Colors::Clear);
}

// The refusals sit one silver below a price: 249 with the bat owned misses the railgun's 250, and
// 99 misses the bat's 100. The last case has no silver at all, so only the items for the owned
// bat's upgrade can raise the mark.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopNotificationTest,
    ::testing::Values(Case{"affordable, not owned", 100, false, {}, true},
                      Case{"owned, the other too dear", 249, true, {}, false},
                      Case{"not affordable", 99, false, {}, false},
                      Case{"upgradable", 0, true, {{ItemName::Iron, 1}, {ItemName::Nails, 1}, {ItemName::Reel, 2}}, true}),
    [](const auto& test) { return std::to_string(test.index); });

}  // namespace
