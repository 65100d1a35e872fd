/*
 * Plays whole visits to the shop with the scripted player and compares what they leave behind on
 * disk. A case's stock is written as a save file before the world is built, the shop scene is
 * played for up to 600 frames, and the save and analytics log are then read back from the same
 * folder. The cases list the expected purchase, upgrades, remaining silver and order of events.
 */
#include "app/common/ShopPolicy.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <ostream>
#include <string>
#include <vector>

#include "app/common/SceneRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/items/Inventory.h"
#include "tests/support/TempFolder.h"

namespace {

// One row of the table: the stock before the visit, then the results expected after it.
struct Visit {
  const char* what;
  int silver;
  std::vector<Inventory::ItemData> items;  // besides the silver
  // After the visit:
  UsableWeapon equipped;
  int level;  // of the equipped weapon
  int silverLeft;
  std::vector<std::string> events;
};

// Test names show the case, not its bytes.
void PrintTo(const Visit& c, std::ostream* out) { *out << c.what; }

// The scripted player in the shipped shop scene, pressing its buttons through the pointer, with
// a save of the rifle alone and the given stock.
class ShopPolicyTest : public ::testing::TestWithParam<Visit> {
 protected:
  // The game manager's state outlives a single world, so it is cleared on both sides of a test and
  // nothing leaks into the next one.
  ShopPolicyTest() { GameManager::Reset(); }
  ~ShopPolicyTest() override { GameManager::Reset(); }

  void WriteSave(const Visit& visit) const {
    SaveData save;
    save.Weapons = {{UsableWeapon::Rifle, 0, true}};
    // Silver goes in first and the other items follow. The test later reads the silver from the
    // front of the saved list, so the order counts.
    save.Items = {{ItemName::Silver, visit.silver}};
    save.Items.insert(save.Items.end(), visit.items.begin(), visit.items.end());
    data.Write("SaveData.dat", save.ToJson());
  }
  SaveData Saved() const {
    SaveData saved;
    std::string error;
    EXPECT_TRUE(saved.LoadFromJson(data.Read("SaveData.dat"), error)) << error;
    return saved;
  }
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    std::istringstream lines(data.Read("analytics.jsonl"));
    for (std::string line; std::getline(lines, line);) {
      const nlohmann::json json = nlohmann::json::parse(line);
      // Lines with a "sink" entry are passed over before "event" and "params" are read, so they
      // need not have either.
      if (json.contains("sink")) continue;
      // The name parameter is added after a space when there is one: "Weapon_Bought Minigun", but
      // plain "Shop_Visited".
      events.push_back(json["event"].get<std::string>() +
                       (json["params"].contains("name") ? " " + json["params"]["name"].get<std::string>() : ""));
    }
    return events;
  }

  engine::testing::TempFolder data;
};

TEST_P(ShopPolicyTest, BuysTheDearestAffordableEquipsItUpgradesItAndLeaves) {
  const Visit& visit = GetParam();
  WriteSave(visit);
  app::WorldBootstrap bootstrap({DUSTLINE_CONTENT_ROOT, data.Path(), 1});
  ASSERT_TRUE(bootstrap.IsReady());
  app::ScriptedPlayer player;
  const app::SceneRunReport report = app::SceneRun::Play(bootstrap, *bootstrap.FindScene("shop"), 600, player);
  ASSERT_TRUE(report.loaded);

  const SaveData saved = Saved();
  EXPECT_EQ(saved.EquipedWeapon, visit.equipped) << "equipping is saved when the shop is left";
  // Weapons are looked up by their enum value. The save written above holds the rifle alone, so
  // for the minigun this relies on the game having saved a longer list in enum order.
  const Inventory::WeaponData& record = saved.Weapons[static_cast<std::size_t>(visit.equipped)];
  EXPECT_TRUE(record.Bought);
  EXPECT_EQ(record.UpgradeLevel, visit.level);
  EXPECT_EQ(saved.Items.front(), (Inventory::ItemData{ItemName::Silver, visit.silverLeft}));
  // Left, the shop opens the menu, whose START the scripted player presses: the next level starts.
  EXPECT_EQ(Events(), visit.events);
  EXPECT_NE(report.summary.find("shop:"), std::string::npos) << report.summary;
}

// In the first case 700 silver falls to 100, so the visit costs 600. In the second the rifle gains
// a level while the silver stays at 99, so that upgrade is paid in parts alone. The tests are
// named by their index, "0" and "1", because the descriptions contain spaces and commas, which
// test names may not.
INSTANTIATE_TEST_SUITE_P(
    Shop, ShopPolicyTest,
    ::testing::Values(
        Visit{"four weapons affordable, parts for two minigun levels and a little more",
              700,
              {{ItemName::Gear, 3}, {ItemName::Mag, 2}, {ItemName::Battery, 5}},
              UsableWeapon::Minigun,
              2,
              100,
              {"Shop_Visited", "Weapon_Bought Minigun", "Weapong_Upgraded Minigun", "Weapong_Upgraded Minigun",
               "Level_Started"}},
        Visit{"nothing affordable, parts for one rifle level",
              99,
              {{ItemName::Iron, 1}, {ItemName::Nails, 1}, {ItemName::Gear, 2}},
              UsableWeapon::Rifle,
              1,
              99,
              {"Shop_Visited", "Weapong_Upgraded Rifle", "Level_Started"}}),
    [](const auto& test) { return std::to_string(test.index); });

}  // namespace
