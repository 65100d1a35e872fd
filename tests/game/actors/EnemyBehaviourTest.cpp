// The enemy base: damage raised by the player's dead allies, critical hits it may ignore, the
// attacker caps of humans, slowing and knock-back.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "game/actors/ControllerPhysics.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/actors/HumanBehaviour.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/actors/MovementFixture.h"

namespace movement_testing {
namespace {

// Builds the player's character before each test body runs, because KillAllies reports to its aim
// component and several tests use it as attacker. At x = 30 it is outside the 10 m searches made
// from the origin.
class EnemyBehaviourTest : public MovementFixture {
 protected:
  // The player's character stands far off unless a test moves it.
  EnemyBehaviourTest()
      : player(MakeActor<PlayerBehaviour, PlayerAimBehaviour>("Player", {30, 0, 0}, GameConstants::AllyLayerIndex)) {}

  // The maximum is set first, because ResetHealth then fills up to it. The default of 2000
  // outlasts a critical hit of 999, so the health lost can still be read from a living enemy.
  EnemyBehaviour& MakeEnemy(const Vector3& at, float health = 2000.0f) {
    auto& enemy = MakeActor<EnemyBehaviour, ControllerPhysics>("Enemy", at);
    enemy.Stats()->SetMaxHealth(health);
    enemy.Stats()->ResetHealth();
    return enemy;
  }
  // A cap of 0 makes a human that is full from the start, with no need to send attackers at it
  // first.
  HumanBehaviour& MakeHuman(const Vector3& at, int maxAttackers = 5) {
    auto& human = MakeActor<HumanBehaviour>("Human", at, GameConstants::AllyLayerIndex);
    human.SetMaxAttackersCount(maxAttackers);
    return human;
  }
  void KillAllies(int count) {
    // No damage is dealt: the stats of newly made humans are handed straight to the player's
    // tally. They stand at x = -20, 3 m apart, away from the enemies at the origin.
    for (int i = 0; i < count; ++i) player.Aim()->ProcesAllyDeath(*MakeHuman({-20, 0, 3.0f * i}).Stats());
  }

  PlayerBehaviour& player;
};

struct DamageCase {
  int deadAllies;
  bool critical;
  bool ignoreCritical;
  float healthLost;  // of a hit of 10
};

class EnemyDamageTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<DamageCase> {};

// Each dead ally adds a fifth of the hit, so three turn 10 into 10 × (1 + 3 × 0.2) = 16. A
// critical hit that counts takes 999 with no raise on top, and an ignored one falls back to the
// plain damage: 16 with three dead allies, 10 with none.
TEST_P(EnemyDamageTest, GrowsByAFifthPerDeadAllyAndMayIgnoreCriticalHits) {
  const DamageCase& c = GetParam();
  KillAllies(c.deadAllies);
  // Stops here if the tally is wrong, since the expected loss would then mean nothing.
  ASSERT_EQ(player.Aim()->DeadAllyCount(), c.deadAllies);
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  enemy.IgnoreCriticalDamage = c.ignoreCritical;
  enemy.TakeDamage(AttackInfo(10, &player, c.critical));
  EXPECT_FLOAT_EQ(enemy.Stats()->MaxHealth() - enemy.Stats()->CurrentHealth(), c.healthLost);
  // Ignoring a critical hit also clears the mark on the recorded attack, so whoever reads
  // LastAttack sees a plain hit.
  EXPECT_EQ(enemy.Stats()->LastAttack().IsCritical(), c.critical && !c.ignoreCritical);
}

INSTANTIATE_TEST_SUITE_P(Hits, EnemyDamageTest,
                         ::testing::Values(DamageCase{0, false, false, 10}, DamageCase{3, false, false, 16},
                                           DamageCase{3, true, false, 999}, DamageCase{3, true, true, 16},
                                           DamageCase{0, true, true, 10}));

TEST_F(EnemyBehaviourTest, AHitWithoutATargetTakesTheAttackerAsTarget) {
  HumanBehaviour& ally = MakeHuman({5, 0, 0});
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  // The hit sets up both ends of the link: the enemy's target is the player, and the player lists
  // the enemy among its attackers.
  enemy.TakeDamage(AttackInfo(10, &player, false));
  EXPECT_EQ(enemy.Target(), &player);
  EXPECT_EQ(player.Attackers(), std::vector<EnemyBehaviour*>{&enemy});
  enemy.TakeDamage(AttackInfo(10, &ally, false));
  EXPECT_EQ(enemy.Target(), &player) << "it keeps a living target";

  EnemyBehaviour& held = MakeEnemy({0, 0, 4});
  held.CanFindTarget = false;
  held.TakeDamage(AttackInfo(10, &player, false));
  EXPECT_EQ(held.Target(), nullptr) << "an enemy held out of the fight does not turn on its attacker";

  // A killing hit: the killer is remembered, but a dead enemy takes no place among its attackers.
  EnemyBehaviour& killed = MakeEnemy({0, 0, 8}, 5.0f);
  killed.TakeDamage(AttackInfo(10, &ally, false));
  EXPECT_EQ(killed.Target(), &ally);
  EXPECT_TRUE(ally.Attackers().empty());
}

// An enemy's target and the target's list of attackers are two ends of one link. The test takes it
// through a repeated target, a change of target, a reset and a death, and checks that no duplicate
// or stale entry stays in a list.
TEST_F(EnemyBehaviourTest, AttackersStayRegisteredOnceWithTheirOneTarget) {
  HumanBehaviour& first = MakeHuman({3, 0, 0});
  HumanBehaviour& second = MakeHuman({-3, 0, 0});
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  enemy.SetTarget(&first);
  enemy.SetTarget(&first);
  EXPECT_EQ(first.Attackers(), std::vector<EnemyBehaviour*>{&enemy});
  EXPECT_EQ(first.AttackersCount(), 1.0f);
  enemy.SetTarget(&second);
  EXPECT_TRUE(first.Attackers().empty());
  EXPECT_EQ(second.Attackers(), std::vector<EnemyBehaviour*>{&enemy});
  enemy.ResetTarget();
  EXPECT_TRUE(second.Attackers().empty()) << "a lost target";
  enemy.SetTarget(&second);
  // 5000 is more than the enemy's 2000 health, and with no attacker given, only the death itself
  // can clear the entry.
  enemy.TakeDamage(AttackInfo(5000, nullptr, false));
  EXPECT_TRUE(second.Attackers().empty()) << "death";
}

// Where the humans around an enemy at the origin stand, and whom GetHuman(10) returns.
struct SearchCase {
  const char* what;
  std::vector<Vector3> humans;
  // Runs parallel to `humans`: atCap[i] belongs to humans[i], so both lists need the same length.
  std::vector<bool> atCap;
  std::optional<Vector3> playerAt;  // else far off
  bool canFindTarget;
  int expected;  // index of the human, -1 for the player, -2 for none
};

// GoogleTest prints a parameter through this operator, so a failure shows the case in words and
// not as raw bytes.
std::ostream& operator<<(std::ostream& out, const SearchCase& c) { return out << c.what; }

class EnemySearchTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<SearchCase> {};

// Between humans equally near, the one made first wins. The far player's character is a fallback
// for one situation only: humans are in range but all are at their caps. With nobody in range the
// answer is null, although the player exists.
TEST_P(EnemySearchTest, FindsTheNearestHumanBelowItsCap) {
  const SearchCase& c = GetParam();
  if (c.playerAt) player.TeleportTo(*c.playerAt);
  std::vector<HumanBehaviour*> humans;
  // Nobody has been targeted yet, so a cap of 5 leaves room and a cap of 0 leaves none.
  for (std::size_t i = 0; i < c.humans.size(); ++i) humans.push_back(&MakeHuman(c.humans[i], c.atCap[i] ? 0 : 5));
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  enemy.CanFindTarget = c.canFindTarget;
  world.Step();

  HumanBehaviour* found = enemy.GetHuman(10.0f);
  HumanBehaviour* expected = c.expected >= 0 ? humans[c.expected] : c.expected == -1 ? &player : nullptr;
  EXPECT_EQ(found, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, EnemySearchTest,
    ::testing::Values(
        SearchCase{"the nearest of two", {{6, 0, 0}, {0, 0, 3}}, {false, false}, std::nullopt, true, 1},
        SearchCase{"the nearest below its cap", {{6, 0, 0}, {0, 0, 3}}, {false, true}, std::nullopt, true, 0},
        SearchCase{"the first of two as near", {{3, 0, 0}, {-3, 0, 0}}, {false, false}, std::nullopt, true, 0},
        SearchCase{"the player's character, in range and nearest", {{0, 0, 5}}, {false}, Vector3{2, 0, 0}, true, -1},
        SearchCase{"the far player's character when all in range are at their caps",
                   {{6, 0, 0}, {0, 0, 3}},
                   {true, true},
                   std::nullopt,
                   true,
                   -1},
        SearchCase{"nobody when no human is in range", {{0, 0, 15}}, {false}, std::nullopt, true, -2},
        SearchCase{"nobody while it may not look", {{0, 0, 3}}, {false}, std::nullopt, false, -2}));

// The first slow-down takes 0.5 from 1, and the second takes half of what is left, 0.25. At 1.05 s
// the first has ended and gives back its 0.5, so 0.25 becomes 0.75; at 1.55 s the second, begun at
// 0.5 s, has returned its 0.25. Each returns the amount it took, so they may end in any order.
TEST_F(EnemyBehaviourTest, SlowDownsStackAndEachGivesBackWhatItTook) {
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  std::vector<float> multipliers;
  enemy.TakeSlowDown(1.0f, 0.5f);
  multipliers.push_back(enemy.SpeedMultiplyer());
  world.StepSeconds(0.5f);
  enemy.TakeSlowDown(1.0f, 0.5f);
  multipliers.push_back(enemy.SpeedMultiplyer());
  world.StepSeconds(0.55f);
  multipliers.push_back(enemy.SpeedMultiplyer());
  world.StepSeconds(0.5f);
  multipliers.push_back(enemy.SpeedMultiplyer());
  // These values are exact in binary, so plain equality works; the 0.2 below is not, hence the
  // tolerant comparison there.
  EXPECT_EQ(multipliers, (std::vector<float>{0.5f, 0.25f, 0.75f, 1.0f}));

  // Ten seconds is far from over when the object is switched off, so the restored speed comes from
  // the switching off and not from the slow-down running out.
  enemy.TakeSlowDown(10.0f, 0.2f);
  enemy.gameObject().SetActive(false);
  EXPECT_FLOAT_EQ(enemy.SpeedMultiplyer(), 1.0f) << "switched off (back in its pool): not slowed any more";
}

struct RecoilCase {
  Vector3 direction;
  Vector3 knockBackBefore;  // m/s
  Vector3 forceTaken;
};

class EnemyRecoilTest : public EnemyBehaviourTest, public ::testing::WithParamInterface<RecoilCase> {};

// The speed of the knock-back under way, whatever its direction, is subtracted from the length of
// the recoil, and the rest is applied along the recoil. That gives 4 - 0 = 4 and 4 - 1 = 3 along
// x, and 2 - 3 = -1 along z, which is a push against the recoil.
TEST_P(EnemyRecoilTest, AddsOnlyWhatExceedsTheKnockBackUnderWay) {
  const RecoilCase& c = GetParam();
  EnemyBehaviour& enemy = MakeEnemy({0, 0, 0});
  // The case gives a speed while AddForce takes a force, so the speed is divided by the conversion
  // factor. The same division below turns the change in velocity back into the force that was
  // taken.
  enemy.Physics()->AddForce(c.knockBackBefore / ControllerPhysics::ForceToVelocity);
  const Vector3 before = enemy.Physics()->ForceVelocity();
  enemy.TakeRecoil(c.direction);
  const Vector3 taken = (enemy.Physics()->ForceVelocity() - before) / ControllerPhysics::ForceToVelocity;
  // Measures the distance between the two vectors, so an error on any axis counts, also one across
  // the recoil.
  EXPECT_NEAR(engine::Distance(taken, c.forceTaken), 0.0f, 1e-3f) << taken.x << " " << taken.y << " " << taken.z;
}

INSTANTIATE_TEST_SUITE_P(Hits, EnemyRecoilTest,
                         ::testing::Values(RecoilCase{{4, 0, 0}, {0, 0, 0}, {4, 0, 0}},
                                           RecoilCase{{4, 0, 0}, {1, 0, 0}, {3, 0, 0}},
                                           RecoilCase{{0, 0, 2}, {3, 0, 0}, {0, 0, -1}}));

}  // namespace
}  // namespace movement_testing
