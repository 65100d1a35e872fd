/*
 * Tests the components that hold a listed pack of enemies out of a fight, hand them a target, or
 * report their deaths. Each test builds a level from JSON in which the component refers to
 * fighters by id, and steps the world before it looks. Results are read from the enemies' layers,
 * targets and flags, from the player's own search, or from a counter wired to the component's
 * event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/actors/BlockCombat.h"
#include "game/actors/CombatEnemyGroup.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/GameConstants.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace {

using leveltest::CallCounter;
using leveltest::LevelScene;

// An enemy of 10 health that stands still, with a controller for searches to find.
constexpr const char* Fighter = R"({ "name": "Fighter", "layer": "Enemy", "components": [
  { "type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0] },
  { "type": "EntityStats", "_type": "Enemy", "_objectType": "Roach", "_maxHealth": 10 },
  { "type": "EnemyBehaviour" } ] })";

// A level with the fighter template at templates/fighter.json.
struct FightScene : LevelScene {
  // The template must be written before Build, because the objects that Mob describes refer to it
  // by path.
  FightScene() { content.Write("templates/fighter.json", Fighter); }
};

// The id doubles as the object's name: components under test refer to the enemy by id, while the
// test finds the same enemy by name through Named and Get.
std::string Mob(const std::string& id, float x, float z) {
  return R"({ "id": ")" + id + R"(", "template": "templates/fighter.json", "name": ")" + id + R"(", "position": [)" +
         std::to_string(x) + ", 0, " + std::to_string(z) + "] }";
}

std::string IdList(const std::vector<std::string>& ids) {
  std::string list;
  // The separator goes before each id but the first, so a, b gives ["a", "b"] and an empty list
  // gives [], which the group test uses.
  for (const std::string& id : ids) list += (list.empty() ? "\"" : ", \"") + id + "\"";
  return "[" + list + "]";
}

// The enemies the player's side can find around the player's character.
std::vector<EntityBehaviour*> FoundByThePlayer(LevelScene& level) {
  std::vector<EntityBehaviour*> found;
  auto& player = *level.Named("Player").GetComponent<EntityBehaviour>();
  player.GetEnemiesAround(player.transform().Position(), 5, GameConstants::EnemyMask(), found);
  return found;
}

TEST(EntityCombatBlockerTest, ThePackIsOutOfTheFightUntilItsHostDies) {
  FightScene level;
  // The pack stands 1.5 m to either side of the player, inside the 5 m search, and the host 30 m
  // away is outside it, so the search results concern the pack alone.
  level.Build(std::string(leveltest::PlayerObject) + "," + Mob("a", 1.5f, 0) + "," + Mob("b", -1.5f, 0) + "," +
              Mob("host", 30, 0) + R"(, { "name": "Blocker", "components": [ { "type": "EntityCombatBlocker",
                "_enemiesToBlock": ["a", "b"], "_target": "host" } ] })");
  level.Step(3);
  auto& a = level.Get<EnemyBehaviour>("a");
  auto& player = *level.Named("Player").GetComponent<EntityBehaviour>();
  EXPECT_TRUE(FoundByThePlayer(level).empty()) << "right beside the player, yet nobody finds them";
  // A hit of 1 cannot kill an enemy of 10 health, so the missing target comes from the block and
  // not from death.
  a.TakeDamage(AttackInfo(1, &player, false));
  EXPECT_EQ(a.Target(), nullptr) << "shot, it does not turn on the player";
  EXPECT_FALSE(a.CanFindTarget);

  LevelScene::Kill(level.Named("host"));
  level.Step(3);
  EXPECT_EQ(FoundByThePlayer(level).size(), 2u);
  for (const char* id : {"a", "b"}) {
    EXPECT_EQ(level.Named(id).Layer(), GameConstants::EnemyLayerIndex) << id;
    EXPECT_TRUE(level.Get<EnemyBehaviour>(id).CanFindTarget) << id;
  }
  a.TakeDamage(AttackInfo(1, &player, false));
  EXPECT_EQ(a.Target(), &player) << "released, it answers its attacker";
}

TEST(BlockCombatTest, BlocksAndUnblocksOnDemandAndHandsOutTheTargetOneByOne) {
  FightScene level;
  const std::vector<std::string> pack = {"m1", "m2", "m3", "m4"};
  std::string objects = leveltest::PlayerObject;
  // The pack stands in a row at z = 8, 3 m apart, at x = 0, 3, 6 and 9.
  for (std::size_t i = 0; i < pack.size(); ++i) objects += "," + Mob(pack[i], 3.0f * i, 8);
  level.Build(objects + R"(, { "name": "Block", "components": [ { "type": "BlockCombat", "_enemiesToBlock": )" +
              IdList(pack) + R"(, "_target": "player" } ] })");
  level.Step(3);
  auto& block = level.Get<BlockCombat>("Block");
  block.Block();
  level.Step(3);
  EXPECT_TRUE(FoundByThePlayer(level).empty());
  for (const std::string& id : pack) {
    EXPECT_FALSE(level.Get<EnemyBehaviour>(id).Enabled()) << id;
    EXPECT_EQ(level.Named(id).Layer(), 0) << id;
  }
  // No frame runs between this call and the checks, so the component, the layer and the permission
  // to look for targets must all be back when Unblock returns.
  block.Unblock();
  for (const std::string& id : pack) {
    EXPECT_TRUE(level.Get<EnemyBehaviour>(id).Enabled()) << id;
    EXPECT_EQ(level.Named(id).Layer(), GameConstants::EnemyLayerIndex) << id;
    EXPECT_TRUE(level.Get<EnemyBehaviour>(id).CanFindTarget) << id;
  }

  auto* player = level.Named("Player").GetComponent<EntityBehaviour>();
  // Counts afresh on each call, so the same lambda can follow the hand-out from 0 to 4.
  const auto targeted = [&] {
    int count = 0;
    for (const std::string& id : pack) count += level.Get<EnemyBehaviour>(id).Target() == player;
    return count;
  };
  block.SetTarget();
  EXPECT_EQ(targeted(), 0) << "it waits a frame";
  level.Step();
  EXPECT_EQ(targeted(), 1);
  // Three pauses of 0.1 s follow, one after each of the first three enemies.
  for (int handedOut = 2; handedOut <= 4; ++handedOut) {
    // 0.09 s ends just short of the pause and 0.02 s more goes past it, so each round sees the old
    // count and then one more: 1 then 2, 2 then 3, 3 then 4.
    level.StepSeconds(0.09f);
    EXPECT_EQ(targeted(), handedOut - 1);
    level.StepSeconds(0.02f);
    EXPECT_EQ(targeted(), handedOut);
  }
}

TEST(CombatEnemyGroupTest, FiresWhenEveryListedEnemyHasDiedAndOnEachDeathAfter) {
  const struct {
    std::vector<std::string> enemies;
    std::vector<int> firedAfterDeath;  // the number of firings after each death in turn
  } cases[] = {
      {{}, {}},
      {{"e1"}, {1, 2}},
      {{"e1", "e2", "e3"}, {0, 0, 1, 2}},  // the fourth: a pooled enemy back and killed again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IdList(c.enemies));
    FightScene level;
    std::string objects = R"({ "id": "counter", "name": "Counter", "components": [ { "type": "CallCounter" } ] })";
    for (std::size_t i = 0; i < c.enemies.size(); ++i) objects += "," + Mob(c.enemies[i], 3.0f * i, 8);
    // The group's event is wired to the counter's Count operation, so `calls` is the number of
    // firings.
    level.Build(objects + R"(, { "name": "Group", "components": [ { "type": "CombatEnemyGroup", "_enemies": )" +
                IdList(c.enemies) + R"(, "OnGroupCleared": [
                  { "target": "counter", "component": "CallCounter", "operation": "Count" } ] } ] })");
    level.Step(2);
    // A reference rather than a copy, so each check below reads the present count.
    const int& fired = level.Get<CallCounter>("Counter").calls;
    for (std::size_t death = 0; death < c.firedAfterDeath.size(); ++death) {
      // The index wraps round when there are more deaths than enemies: with three enemies the
      // fourth death has index 3, and 3 % 3 = 0 picks e1 again. The empty group lists no deaths,
      // so there is no division by zero.
      GameObject& enemy = level.Named(c.enemies[death % c.enemies.size()]);
      // Needed when the enemy has died before: without health again, the next Kill would hit a
      // dead actor and make no new death. On a first death the enemy is still at full health.
      enemy.GetComponent<EntityStats>()->ResetHealth();
      LevelScene::Kill(enemy);
      // Checked without a step, so the event has to fire inside the killing call.
      EXPECT_EQ(fired, c.firedAfterDeath[death]) << "after death " << death + 1;
    }
    level.Step(30);
    // back() may not be called on an empty vector, so the empty group's 0 is spelled out.
    EXPECT_EQ(fired, c.firedAfterDeath.empty() ? 0 : c.firedAfterDeath.back()) << "nothing fires by itself";
  }
}

}  // namespace
