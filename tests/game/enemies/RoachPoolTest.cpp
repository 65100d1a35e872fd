// A roach taken again from its pool starts a new life, whether the ring takes it back dead or in
// the middle of a fight: the three shipped kinds, each from a pool of one copy, after the player's
// character 12 m away.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>

#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

struct ReuseCase {
  const char* tag;
  // The state the roach is in when the ring takes it back; empty: it is taken back dead.
  const char* takenBackIn;
};

std::ostream& operator<<(std::ostream& out, const ReuseCase& c) {
  return out << c.tag << " taken back " << (*c.takenBackIn ? std::string("in ") + c.takenBackIn : "dead");
}

// The player's character at the origin and a pooler with the given pools (a JSON list).
class RoachPoolFixture : public RoachFixture {
 protected:
  void LoadPools(const std::string& pools) {
    Load(R"({"name": "Player", "layer": "Ally", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100000},
        {"type": "ControllerPhysics"}, {"type": "PlayerBehaviour"}, {"type": "PlayerAimBehaviour"}]},
      {"name": "Pooler", "components": [{"type": "ObjectPooler", "Pools": )" +
         pools + "}]}");
    content.world.Step();  // the pools fill before their first frame
    player = PlayerBehaviour::Instance();
    ASSERT_NE(player, nullptr);
  }

  RoachBehaviour& Spawn(const char* tag, float z) {
    engine::GameObject* copy = ObjectPooler::Instance()->SpawnObjectFromPool(tag, {0, 0, z}, engine::Euler(0, 180, 0));
    if (!copy) throw std::runtime_error("no copy");
    return *copy->GetComponent<RoachBehaviour>();
  }

  PlayerBehaviour* player = nullptr;
};

class RoachPoolTest : public RoachPoolFixture, public ::testing::WithParamInterface<ReuseCase> {
 protected:
  void SetUp() override {
    LoadPools(R"([{"Tag": "Roach", "Template": "templates/roach.json", "Size": 1},
        {"Tag": "Teen Roach", "Template": "templates/teen_roach.json", "Size": 1},
        {"Tag": "Alpha Roach", "Template": "templates/alpha_roach.json", "Size": 1}])");
  }

  RoachBehaviour& Spawn(float z) { return RoachPoolFixture::Spawn(GetParam().tag, z); }
};

TEST_P(RoachPoolTest, StartsAfresh) {
  RoachBehaviour& roach = Spawn(12);
  EntityStats& stats = *roach.Stats();
  EXPECT_EQ(roach.Target(), player) << "sent after the player's character";
  roach.TaskManager().AddTask("Probe", 100, nullptr);
  content.world.Step();
  ASSERT_TRUE(roach.TaskManager().ContainsTask("Probe"));
  if (*GetParam().takenBackIn) {
    roach.TakeDamage(AttackInfo(5, nullptr, false));
    ASSERT_TRUE(RunUntilState(roach, GetParam().takenBackIn, 15.0f));
  } else {
    // The young roach dies in its own blast, the others by a hit.
    if (!dynamic_cast<TeenRoachBehaviour*>(&roach)) roach.TakeDamage(AttackInfo(stats.MaxHealth(), nullptr, false));
    ASSERT_TRUE(StepUntil([&] { return !roach.gameObject().ActiveSelf(); }, 10.0f));
  }

  ASSERT_EQ(&Spawn(14), &roach) << "a ring of one";
  EXPECT_TRUE(roach.gameObject().ActiveInHierarchy());
  EXPECT_EQ(roach.gameObject().Layer(), GameConstants::EnemyLayerIndex);
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth());
  EXPECT_FALSE(roach.TaskManager().ContainsTask("Probe")) << "a fresh task scheduler";
  EXPECT_EQ(StateOf(roach), "RoachIdle") << "the machine starts again at idle";
  EXPECT_EQ(roach.AttackWatch().Time(), 0.0f);
  EXPECT_EQ(roach.ScanWatch().Time(), 0.0f);
  EXPECT_EQ(roach.Target(), player);
  EXPECT_EQ(roach.PathfindingTarget(), &player->transform());
  if (auto* teen = dynamic_cast<TeenRoachBehaviour*>(&roach)) {
    EXPECT_FALSE(teen->Exploding());
    EXPECT_EQ(stats.DisableTime(), 2.0f) << "the template's switch-off delay, not the blast's";
  }
  if (auto* alpha = dynamic_cast<AlphaRoach*>(&roach)) {
    EXPECT_EQ(alpha->RamWatch.Time(), 10.0f) << "ready to ram at once";
    EXPECT_FALSE(alpha->IsRamAttack);
  }

  content.world.Step();
  EXPECT_EQ(StateOf(roach), "RoachChasing") << "idle with a target goes straight to the chase";
  roach.TakeDamage(AttackInfo(5, nullptr, false));
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth() - 5.0f) << "it can be hurt again";
}

INSTANTIATE_TEST_SUITE_P(Kinds, RoachPoolTest,
                         ::testing::Values(ReuseCase{"Roach", "RoachAttack"}, ReuseCase{"Roach", ""},
                                           ReuseCase{"Teen Roach", "RoachAttack"}, ReuseCase{"Teen Roach", ""},
                                           ReuseCase{"Alpha Roach", "Ram"}, ReuseCase{"Alpha Roach", ""}));

// Its states switch avoidance off and on; whatever the last life left, a roach taken out of its
// pool avoids its neighbours as its template says (the shipped ones say yes).
struct AvoidanceCase {
  const char* life;
  const char* kind;       // the shipped template
  const char* behaviour;  // its roach component
  int rageChance;         // percent
  bool livesFirst;        // taken out again after a first life that ends in its own blast
};

std::ostream& operator<<(std::ostream& out, const AvoidanceCase& c) { return out << c.life; }

class RoachAvoidanceTest : public RoachPoolFixture, public ::testing::WithParamInterface<AvoidanceCase> {};

TEST_P(RoachAvoidanceTest, ATakenOutRoachAvoidsAsItsTemplateSays) {
  const AvoidanceCase& c = GetParam();
  content.Write("fixture/roach.json", std::string(R"({"template": ")") + c.kind + R"(", "overrides": {")" +
                                          c.behaviour + "._rageChance\": " + std::to_string(c.rageChance) + "}}");
  LoadPools(R"([{"Tag": "Roach", "Template": "fixture/roach.json", "Size": 1}])");
  int rages = 0;
  ObjectPooler::Instance()->GetPooledObjects("Roach")->front()->GetComponent<RoachBehaviour>()->OnRageAction.Add(
      [&rages] { ++rages; });

  RoachBehaviour& roach = Spawn("Roach", 12);
  if (c.livesFirst) {
    ASSERT_TRUE(StepUntil([&] { return !roach.gameObject().ActiveSelf(); }, 10.0f)) << "its first life ends";
    ASSERT_EQ(roach.Stats()->LastAttack().Attacker(), &roach) << "in its own blast";
    ASSERT_EQ(&Spawn("Roach", 14), &roach);
  }
  EXPECT_EQ(rages, c.rageChance > 0 ? 1 : 0) << "a rage is rolled once, when the player's character is set as target";
  EXPECT_TRUE(roach.EnableAvoiding);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, RoachAvoidanceTest,
    ::testing::Values(
        AvoidanceCase{"a young roach that blew itself up", "templates/teen_roach.json", "TeenRoachBehaviour", 0, true},
        AvoidanceCase{"a roach that flies into a rage as it is taken out", "templates/roach.json",
                      "TestRoachBehaviour", 100, false}));

}  // namespace
}  // namespace roach_testing
