// The young roach's explosion, on the shipped template: it runs at the nearest of four humans,
// three of them within its 4 m blast.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/render/ParticleSystem.h"
#include "game/actors/ControllerPhysics.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "tests/game/enemies/RoachFixture.h"

namespace roach_testing {
namespace {

// One frame is the tolerance of the time checks below, since an event is only noticed in the frame
// in which it falls.
constexpr float Frame = engine::testing::TestWorld::FrameSeconds;

class TeenRoachTest : public RoachFixture {};

TEST_F(TeenRoachTest, ItsBlastHurtsEveryHumanAroundOnceAndEndsItsLife) {
  // Left and Right stand about 2.1 m from Victim and Far 8 m behind it, so Victim is the nearest
  // target on the way from z = 8. A rage chance of 0 keeps a random roll out of the run.
  Load(Human("Victim", {0, 0, 0}) + ",\n" + Human("Left", {-1.5f, 0, -1.5f}) + ",\n" +
       Human("Right", {1.5f, 0, -1.5f}) + ",\n" + Human("Far", {0, 0, -8}) + ",\n" +
       Roach("templates/teen_roach.json", "Teen", {0, 0, 8}, R"("TeenRoachBehaviour._rageChance": 0)"));
  auto& teen = Get<TeenRoachBehaviour>("Teen");
  EntityStats& stats = *teen.Stats();
  engine::ParticleSystem& blast = Get<engine::ParticleSystem>("Explosion");
  std::map<std::string, int> hits;
  for (const char* name : {"Victim", "Left", "Right", "Far"}) {
    EntityStats& human = Get<EntityStats>(name);
    // The health check runs at the moment of each hit, so a second blow to the same human would
    // fail here, whatever the count says. `human` names the component itself, not the loop's
    // variable, and stays valid after the loop.
    human.OnDamageTaken.Add([&hits, &human, name] {
      ++hits[name];
      EXPECT_EQ(human.CurrentHealth(), human.MaxHealth() - 35.0f);
    });
  }
  // Negative means not yet; game time never is.
  float attackStarted = -1.0f;
  teen.OnAttackStarted.Add([&] { attackStarted = Now(); });

  ASSERT_TRUE(StepUntil([&] { return attackStarted >= 0.0f; }, 8.0f));
  EXPECT_TRUE(teen.Exploding());
  // Half of the 0.5 s fuse: the blow and the push arrive while the roach is about to explode.
  content.world.StepSeconds(0.25f);
  teen.TakeDamage(AttackInfo(10, nullptr, false));
  teen.TakeRecoil({0, 0, 500});
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth()) << "no harm from the moment the attack starts";
  EXPECT_EQ(engine::Magnitude(teen.Physics()->ForceVelocity()), 0.0f) << "no knock-back either";

  float died = -1.0f;
  stats.OnDied.Add([&] { died = Now(); });
  ASSERT_TRUE(StepUntil([&] { return died >= 0.0f; }, 1.0f));
  EXPECT_NEAR(died - attackStarted, 0.5f, Frame) << "the blast comes _applyDamageDeley after the attack starts";
  // An entry appears only when its human is hit, so the missing "Far" proves that the blast did
  // not reach it.
  EXPECT_EQ(hits, (std::map<std::string, int>{{"Left", 1}, {"Right", 1}, {"Victim", 1}}));
  EXPECT_TRUE(stats.LastAttack().IsCritical());
  EXPECT_EQ(stats.LastAttack().Attacker(), &teen);
  // Only its own critical hit is missing from full health; the 10 points from before left no
  // trace.
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth() - EntityStats::CritDamage);

  const engine::Vector3 burst = teen.transform().Position();
  ASSERT_TRUE(StepUntil([&] { return !teen.gameObject().ActiveSelf(); }, 1.0f));
  EXPECT_NEAR(Now() - died, 0.25f, Frame) << "switched off a quarter of a second after the blast";
  EXPECT_EQ(blast.transform().Parent(), nullptr) << "the blast left the roach";
  EXPECT_TRUE(blast.gameObject().ActiveInHierarchy());
  EXPECT_TRUE(blast.IsPlaying());
  EXPECT_LT(engine::Distance(blast.transform().Position(), burst), 0.01f);
  content.world.StepSeconds(1.0f);
  EXPECT_EQ(hits.size(), 3u) << "nobody is hurt twice";
}

}  // namespace
}  // namespace roach_testing
