// A roach taken again from its pool starts a new life, whether the ring takes it back dead or in
// the middle of a fight: the three shipped kinds, each from a pool of one copy, after the player's
// character 12 m away.
#include <gtest/gtest.h>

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

class RoachPoolTest : public RoachFixture, public ::testing::WithParamInterface<ReuseCase> {
 protected:
  void SetUp() override {
    Load(R"({"name": "Player", "layer": "Ally", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100000},
        {"type": "ControllerPhysics"}, {"type": "PlayerBehaviour"}, {"type": "PlayerAimBehaviour"}]},
      {"name": "Pooler", "components": [{"type": "ObjectPooler", "Pools": [
        {"Tag": "Roach", "Template": "templates/roach.json", "Size": 1},
        {"Tag": "Teen Roach", "Template": "templates/teen_roach.json", "Size": 1},
        {"Tag": "Alpha Roach", "Template": "templates/alpha_roach.json", "Size": 1}]}]})");
    content.world.Step();  // the pools fill before their first frame
    player = PlayerBehaviour::Instance();
    ASSERT_NE(player, nullptr);
  }

  RoachBehaviour& Spawn(float z) {
    engine::GameObject* copy =
        ObjectPooler::Instance()->SpawnObjectFromPool(GetParam().tag, {0, 0, z}, engine::Euler(0, 180, 0));
    if (!copy) throw std::runtime_error("no copy");
    return *copy->GetComponent<RoachBehaviour>();
  }

  PlayerBehaviour* player = nullptr;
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

}  // namespace
}  // namespace roach_testing
