/*
 * Follows loot from the level file to the player's inventory. A distribution system splits
 * authored amounts into random shares and hides pickups in the chests of a group; a chest broken
 * by the player releases its pickup into the world; touching that adds the amount to the temporary
 * list. Helper functions write the scene JSON, and the LootTest fixture supplies an initialised
 * GameManager and a scene. The random split follows the seed set before a scene is built, while
 * triggers and timers take effect as the scene is stepped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityStats.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/flow/GameManager.h"
#include "game/items/ChestBehaviour.h"
#include "game/items/CollectableItem.h"
#include "game/items/DistributionGroup.h"
#include "game/items/HealItem.h"
#include "game/items/Inventory.h"
#include "game/items/ItemData.h"
#include "tests/game/GameStateTest.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace {

using leveltest::LevelScene;

constexpr const char* Counter = R"({ "id": "counter", "name": "Counter", "components": [ { "type": "CallCounter" } ] })";

// A chest of 10 health on the destroyable layer; `pickup` is an optional child object.
std::string Chest(const std::string& id, float x, const std::string& pickup = "") {
  // The id doubles as the name, so a distribution group can refer to the chest by id and a test
  // can look it up by name. OnDestroyed calls the object with the id "counter", so a scene with
  // chests also needs Counter in it.
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "layer": "Destroyable", "position": [)" +
         std::to_string(x) + R"(, 0, 10], "components": [
    { "type": "BoxCollider", "_size": [1, 1, 1], "_center": [0, 0.5, 0] },
    { "type": "EntityStats", "_type": "Destroyable", "_objectType": "Wood", "_maxHealth": 10, "_disableTime": 1 },
    { "type": "ChestBehaviour", "OnDestroyed": [ { "target": "counter", "component": "CallCounter", "operation": "Count" } ] } ])" +
         (pickup.empty() ? "" : R"(, "children": [ )" + pickup + " ]") + " }";
}

// A pickup that adds `count` of the item asset's kind (a trigger sphere on the default layer).
std::string Coins(const std::string& name, const std::string& item, int count, const std::string& at = "[0, 0, 5]") {
  return R"({ "name": ")" + name + R"(", "position": )" + at + R"(, "components": [
    { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true },
    { "type": "CollectableItem", "Data": "assets/items/)" + item + R"(.json", "_count": )" + std::to_string(count) +
         " } ] }";
}

// Neither template gives a _count: the amount is set by the distribution that places the pickup.
// The object names "Loot" and "Gold loot" are what a test searches for to find pickups left lying
// about.
constexpr const char* CoinTemplate = R"({ "name": "Loot", "components": [
  { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true },
  { "type": "CollectableItem", "Data": "assets/items/silver.json" } ] })";
constexpr const char* GoldTemplate = R"({ "name": "Gold loot", "components": [
  { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true },
  { "type": "CollectableItem", "Data": "assets/items/gold.json" } ] })";

// `chests` ids; items as (template, count).
std::string Distribution(const std::vector<std::string>& chests,
                         const std::vector<std::pair<std::string, int>>& items) {
  std::string chestList;
  // The separator goes in front of each id but the first, because JSON allows no trailing comma.
  for (const std::string& chest : chests) chestList += (chestList.empty() ? "\"" : ", \"") + chest + "\"";
  std::string itemList;
  for (const auto& [path, count] : items) {
    itemList += (itemList.empty() ? "" : ", ") + std::string(R"({ "Template": ")") + path + R"(", "Count": )" +
                std::to_string(count) + " }";
  }
  return R"({ "name": "Distribution", "components": [ { "type": "ItemsDistributionSystem", "_groups": [
    { "_chests": [)" + chestList + R"(], "_items": [)" + itemList + "] } ] } ] }";
}

// Each chest's pickup: its kind and count; every chest must hold one, hidden.
std::vector<std::pair<ItemName, int>> HeldLoot(LevelScene& scene, const std::vector<std::string>& chests) {
  std::vector<std::pair<ItemName, int>> held;
  for (const std::string& id : chests) {
    // The cast gives null both for an empty chest and for an item of another type, and either is
    // reported as a failure.
    const auto* item = dynamic_cast<const CollectableItem*>(scene.Get<ChestBehaviour>(id).ItemToDrop());
    if (!item) {
      ADD_FAILURE() << id << " holds no collectable";
      // Skipping the chest leaves the result shorter than the list of ids, so entries line up with
      // chests only when none failed.
      continue;
    }
    EXPECT_FALSE(item->gameObject().ActiveSelf()) << id << "'s pickup stays hidden inside it";
    held.emplace_back(item->Data()->Name(), item->Count());
  }
  return held;
}

void WriteLootTemplates(LevelScene& scene) {
  // The templates name their item data under assets/, so the shipped folder has to be reachable
  // from the scratch content.
  scene.content.LinkShipped("assets");
  scene.content.Write("loot/coin.json", CoinTemplate);
  scene.content.Write("loot/gold.json", GoldTemplate);
}

class LootTest : public GameStateTest {
 protected:
  LootTest() {
    // The level member is already constructed when this body runs, so its content folder can be
    // filled here; a test then has only to call Build.
    GameManager::Initialize();
    WriteLootTemplates(level);
  }

  Inventory& Stock() { return *GameManager::Inventory(); }
  int TempCount(ItemName name) {
    int count = 0;
    // Sums over the whole list, so the result does not depend on a kind having a single entry.
    for (const Inventory::ItemData& item : Stock().GetTempItems()) count += item.Name == name ? item.Count : 0;
    return count;
  }
  void MovePlayerTo(const Vector3& position) {
    level.Named("Player").transform().SetPosition(position);
    // Moving the transform alone reports no contact; a few steps let the trigger notice the player
    // before the caller checks.
    level.Step(3);
  }
  LevelScene level;
};

// For 100 in 3 with fractions 0.25 to 0.5, the first share lies between 25 and 50. If it is 40,
// then 60 is left, the second lies between 15 and 30, and the third takes what remains. The bounds
// therefore shrink with the running rest, not with the sum.
TEST(GetRandomizedItemsCountTest, EveryShareButTheLastTakesItsFractionOfWhatIsLeftAndAllAddUpToTheSum) {
  const struct {
    int sum;
    int numCount;
    float kMax;
    float kMin;
    float lower;  // the fraction the draws start from
  } cases[] = {
      {100, 3, 0.5f, 0.25f, 0.25f}, {60, 4, 0.5f, 0.25f, 0.25f}, {7, 5, 0.5f, 0.25f, 0.25f},
      {2, 1, 0.5f, 0.25f, 0.25f},   {0, 3, 0.5f, 0.25f, 0.25f},
      // kMin is held below min(kMax, 1 - kMax).
      {90, 3, 0.8f, 0.5f, 0.2f},    {90, 3, 0.3f, 0.6f, 0.3f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sum << " in " << c.numCount << ", kMax " << c.kMax << ", kMin " << c.kMin);
    // Seeds are fixed, so a failure repeats on the next run, and fifty of them cover many draws
    // near the bounds.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      Random::InitState(seed);
      const std::vector<int> shares = DistributionGroup::GetRandomizedItemsCount(c.sum, c.numCount, c.kMax, c.kMin);
      ASSERT_EQ(shares.size(), static_cast<std::size_t>(c.numCount));
      int left = c.sum;
      // The last share is left out because it is not drawn. With a single share the loop does not
      // run and the whole sum must come back in it.
      for (int i = 0; i + 1 < c.numCount; ++i) {
        // Floor and ceil leave room for rounding either way: a quarter of 7 is 1.75, so 1 is
        // accepted as well as 2.
        EXPECT_GE(shares[i], std::floor(c.lower * left)) << "share " << i;
        EXPECT_LE(shares[i], std::ceil(c.kMax * left)) << "share " << i;
        left -= shares[i];
      }
      EXPECT_EQ(shares.back(), left) << "the last takes the rest";
    }
  }
}

TEST_F(LootTest, EveryAuthoredAmountLandsInFullSplitAtRandomOverTheGroupWhicheverWakesFirst) {
  const std::vector<std::string> chests = {"c1", "c2", "c3", "c4", "c5"};
  std::string chestObjects;
  // Each chest brings its own leading comma, so the list can follow another object directly in
  // either order below.
  for (std::size_t i = 0; i < chests.size(); ++i) chestObjects += "," + Chest(chests[i], 2.0f * i);
  const std::string distribution = Distribution(chests, {{"loot/coin.json", 60}, {"loot/gold.json", 2}});
  std::set<std::vector<std::pair<ItemName, int>>> splits;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    // The system both before and after the chests in the file: the chests are built first or it is.
    for (const bool systemFirst : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << (systemFirst ? ", system first" : ", chests first"));
      // Every run gets a scene of its own instead of the fixture's level, so no chest keeps loot
      // from the run before; the templates have to be written to it again.
      LevelScene scene;
      WriteLootTemplates(scene);
      // Seeded right before Build, because the loot is dealt while the scene is built: HeldLoot
      // reads it below without a single step.
      Random::InitState(seed);
      scene.Build(std::string(Counter) + (systemFirst ? "," + distribution + chestObjects
                                                      : chestObjects + "," + distribution));
      const auto held = HeldLoot(scene, chests);
      std::map<ItemName, int> total;
      std::map<ItemName, int> chestsOf;
      for (const auto& [name, count] : held) {
        total[name] += count;
        ++chestsOf[name];
      }
      EXPECT_EQ(total[ItemName::Silver], 60);
      EXPECT_EQ(total[ItemName::Gold], 2);
      // Five chests over two kinds give one kind three chests and the other two, so 2 is the least
      // either can get.
      EXPECT_GE(chestsOf[ItemName::Silver], 2) << "five chests dealt round-robin over two kinds";
      EXPECT_GE(chestsOf[ItemName::Gold], 2);
      splits.insert(held);
    }
  }
  // Twelve runs, six seeds in two orders, go into the set, and equal splits collapse into one
  // entry. More than three different ones are asked for, since some seeds may agree.
  EXPECT_GT(splits.size(), 3u) << "the shares and the chests they land in change with the seed";
}

TEST_F(LootTest, AGroupWithMoreKindsThanChestsWarnsAndPlacesOneKindNowhere) {
  LogCapture log;
  // The coin template is listed twice and counts as two kinds, which makes three entries for two
  // chests.
  level.Build(std::string(Counter) + "," + Chest("c1", 0) + "," + Chest("c2", 3) + "," +
              Distribution({"c1", "c2"}, {{"loot/coin.json", 10}, {"loot/gold.json", 1},
                                          {"loot/coin.json", 5}}));
  EXPECT_TRUE(log.Contains(DistributionGroup::TooFewChestsWarning));
  // The two chests must still be filled; the entry left over is dropped.
  const auto held = HeldLoot(level, {"c1", "c2"});
  EXPECT_EQ(held.size(), 2u);
  EXPECT_EQ(level.ActiveCount("Loot") + level.ActiveCount("Gold loot"), 0) << "no third pickup lies about";
}

TEST_F(LootTest, AChestReleasesItsPickupOnceWhereItStoodAndAlliesCannotBreakIt) {
  // The shipped ally, copied beside the scratch templates with the monster it can turn into.
  const auto copyShipped = [&](const std::string& from, const std::string& to) {
    std::ifstream shipped(engine::testing::ShippedContent() / from);
    level.content.Write(to, std::string(std::istreambuf_iterator<char>(shipped), {}));
  };
  copyShipped("templates/melee_ally.json", "allies/melee_ally.json");
  copyShipped("templates/roach.json", "templates/roach.json");
  // The chest stands at (4, 0, 10) and its coins at the local offset (0, 0.5, 1), which puts them
  // at (4, 0.5, 11) in the world, the place checked after the break.
  level.Build(std::string(leveltest::PlayerObject) + "," + Counter + "," +
              Chest("Chest", 4, Coins("Coins", "silver", 15, "[0, 0.5, 1]")) + "," + Chest("Empty chest", -4) +
              R"(, { "template": "allies/melee_ally.json", "name": "Ally", "position": [20, 0, 0] })");
  level.Step();
  auto& chest = level.Get<ChestBehaviour>("Chest");
  // Held by reference, so later checks read the current number of calls without another lookup.
  const int& destroyed = level.Get<leveltest::CallCounter>("Counter").calls;
  ASSERT_NE(chest.ItemToDrop(), nullptr);
  EXPECT_EQ(level.ActiveCount("Coins"), 0) << "hidden inside";

  // The damage is far above the 10 health of the chest, so it survives because of who attacks and
  // not because the hit was weak.
  chest.TakeDamage(AttackInfo(1000, level.Named("Ally").GetComponent<MeleeAllyBehaviour>(), false));
  EXPECT_FALSE(chest.Stats()->IsDead()) << "allies leave chests to the player";

  auto* player = level.Named("Player").GetComponent<EntityBehaviour>();
  chest.TakeDamage(AttackInfo(1000, player, false));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(chest.ItemToDrop(), nullptr);
  // Asserted before the lookup below, which needs the coins to be there.
  ASSERT_EQ(level.ActiveCount("Coins"), 1);
  Transform& coins = level.Named("Coins").transform();
  EXPECT_EQ(coins.Parent(), nullptr) << "left in the world";
  EXPECT_NEAR(Distance(coins.Position(), Vector3(4, 0.5f, 11)), 0.0f, 1e-4f);
  chest.TakeDamage(AttackInfo(1000, player, false));
  // Two seconds outlast the _disableTime of 1, so a pickup still tied to the chest would have gone
  // with it by now.
  level.StepSeconds(2);
  EXPECT_EQ(destroyed, 1) << "a broken chest breaks once";
  EXPECT_EQ(level.ActiveCount("Coins"), 1) << "the pickup outlives the chest";

  // Both chests report to the same counter, so this break raises it from 1 to 2.
  level.Get<ChestBehaviour>("Empty chest").TakeDamage(AttackInfo(1000, player, false));
  EXPECT_EQ(destroyed, 2) << "an empty chest breaks and releases nothing";
}

TEST_F(LootTest, APickupActsOnceAndOnlyForThePlayer) {
  level.Build(std::string(leveltest::PlayerObject) + "," + Coins("Coins", "silver", 15) + "," +
              R"({ "name": "Ally", "layer": "Ally", "position": [-10, 0, 0], "components": [
                   { "type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0] } ] },
                 { "name": "Enemy", "layer": "Enemy", "position": [10, 0, 0], "components": [
                   { "type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0] } ] })");
  auto& coins = level.Get<CollectableItem>("Coins");
  int interractions = 0;
  // The handler runs inside the pickup's own trigger handling, which lets it see the object before
  // it is switched off.
  coins.OnInterracted.Add([&] {
    EXPECT_TRUE(coins.gameObject().ActiveSelf()) << "announced before the pickup acts";
    ++interractions;
  });
  level.Step();
  // Both are moved onto the pickup in turn while the player is still away, so a count here could
  // come from nobody else.
  for (const char* other : {"Ally", "Enemy"}) {
    level.Named(other).transform().SetPosition({0, 0, 5});
    level.Step(3);
  }
  EXPECT_EQ(interractions, 0);
  EXPECT_EQ(TempCount(ItemName::Silver), 0);

  MovePlayerTo({0, 0, 5});
  EXPECT_EQ(interractions, 1);
  EXPECT_EQ(TempCount(ItemName::Silver), 15) << "into the level's loot";
  EXPECT_EQ(Stock().GetItemCount(ItemName::Silver), 0) << "the stock waits for a victory";
  EXPECT_FALSE(coins.gameObject().ActiveSelf());
  // Switched back on by hand, and the player leaves and returns for a fresh contact. The pickup
  // itself must remember that it was used, as being inactive no longer protects it.
  coins.gameObject().SetActive(true);
  MovePlayerTo({0, 0, 0});
  MovePlayerTo({0, 0, 5});
  EXPECT_EQ(interractions, 1) << "a pickup acts once";
  EXPECT_EQ(TempCount(ItemName::Silver), 15);
}

TEST_F(LootTest, AHealItemRestoresFullHealthAndNoMore) {
  level.Build(std::string(leveltest::PlayerObject) + R"(, { "name": "Medkit", "position": [0, 0, 5], "components": [
      { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true }, { "type": "HealItem" } ] })");
  level.Step();
  EntityStats& stats = *level.Named("Player").GetComponent<EntityStats>();
  // Takes 70 of the player's 100 health, leaving 30 for the medkit to fill.
  stats.TakeDamage(AttackInfo(70, nullptr, false));
  MovePlayerTo({0, 0, 5});
  EXPECT_FLOAT_EQ(stats.CurrentHealth(), 100.0f) << "30 healed by 100 stops at the maximum";
  EXPECT_FALSE(level.Named("Medkit").ActiveSelf());
}

}  // namespace
