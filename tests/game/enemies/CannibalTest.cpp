/*
 * Runs cannibals in a simulated world and checks how they wake, rage, grow up, fall, fight and get
 * buried. A test joins JSON fragments into one scene string, passes it to Load, and only then
 * looks up components by object name, since the names exist once the scene is loaded. Time moves
 * only when a test steps the world: StepSeconds runs a fixed span, while StepUntil stops at a
 * condition so that Now() can be compared with an authored duration. GoogleTest builds a new
 * fixture for each test, so no scene carries over from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioFallingCannibal.h"
#include "game/core/GameConstants.h"
#include "game/core/ObjectPooler.h"
#include "game/enemies/BurialBehaviour.h"
#include "game/enemies/ChildCannibalBehaviour.h"
#include "game/enemies/GettingUpEnemyBehaviour.h"
#include "game/enemies/SpawnedEnemyBehaviour.h"
#include "game/enemies/TestEnemyBehaviour.h"
#include "game/enemies/TransformedEnemyBehaviour.h"
#include "game/enemies/TriggerableCannibalBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "tests/game/audio/ClipLog.h"
#include "tests/game/enemies/RoachFixture.h"

namespace {

using engine::Vector3;
using roach_testing::Roach;

// The player's character standing still, without a weapon, so nothing shoots the cannibals.
std::string Player(const Vector3& at) {
  // The height of `at` is ignored and the player stands at y = 0. With 100000 health he outlives
  // the blows of a whole test, while a single hit still shows as a loss. The fragment has no comma
  // around it; callers add the separators.
  return R"({"name": "Player", "layer": "Ally", "position": [)" + std::to_string(at.x) + ", 0, " +
         std::to_string(at.z) + R"(], "components": [
    {"type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
    {"type": "EntityStats", "_type": "Player", "_maxHealth": 100000, "_disableTime": 30},
    {"type": "PlayerAimBehaviour"}, {"type": "PlayerBehaviour"}]})";
}

// Tests that use PlayerStats need an object named "Player" in the scene they load.
class CannibalTest : public roach_testing::RoachFixture {
 protected:
  // A fixed seed, set before a test loads its scene, makes the random rolls repeat from run to
  // run. The rage test relies on this, as it expects some of its cannibals to rage and some not
  // to.
  CannibalTest() { engine::Random::InitState(7); }

  EntityStats& PlayerStats() { return Get<EntityStats>("Player"); }
  // Height is left out, so a difference in how high two characters stand does not count as
  // distance.
  float HorizontalDistance(const engine::Transform& a, const engine::Transform& b) {
    Vector3 offset = a.Position() - b.Position();
    offset.y = 0.0f;
    return engine::Magnitude(offset);
  }
};

TEST_F(CannibalTest, SomePlainCannibalsRageOnceOnFirstSightAndStandStillMeanwhile) {
  // A ring of cannibals round the player: each rolls its one-time rage when it first finds him.
  // The player starts out of everyone's sight and then steps into the middle.
  std::string objects = Player({0, 0, 40});
  constexpr int Count = 12;
  for (int i = 0; i < Count; ++i) {
    // Even steps round a full turn: for i = 3 the angle is 6.2832 * 3 / 12 = 1.5708, which puts
    // the cannibal at about (0, 0, 7).
    const float angle = 6.2832f * static_cast<float>(i) / Count;
    objects += ",\n" + Roach("templates/enemies/cannibal.json", "Cannibal " + std::to_string(i),
                             {7.0f * std::cos(angle), 0.0f, 7.0f * std::sin(angle)});
  }
  Load(objects);
  std::vector<int> rages(Count, 0);
  std::vector<Vector3> start;
  for (int i = 0; i < Count; ++i) {
    auto& cannibal = Get<TestEnemyBehaviour>("Cannibal " + std::to_string(i));
    // The index is captured by value, so each callback keeps its own counter; the vector has its
    // full size already and its elements do not move.
    cannibal.OnRageAction.Add([&rages, i] { ++rages[static_cast<std::size_t>(i)]; });
    start.push_back(cannibal.transform().Position());
  }
  content.world.Step();
  Get<PlayerBehaviour>("Player").TeleportTo({0, 0, 0});
  // The search runs once a second: they find him after 1 s; the rage lasts 1.2 s.
  content.world.StepSeconds(1.8f);
  // At 1.8 s a rage begun at 1 s still has 0.4 s to run, so a raging cannibal must be emoting now,
  // and the others have had 0.8 s to cover more than a metre.
  int raged = 0;
  for (int i = 0; i < Count; ++i) {
    SCOPED_TRACE(i);
    auto& cannibal = Get<TestEnemyBehaviour>("Cannibal " + std::to_string(i));
    ASSERT_TRUE(cannibal.TargetExist());
    const float moved = engine::Distance(start[static_cast<std::size_t>(i)], cannibal.transform().Position());
    if (rages[static_cast<std::size_t>(i)] > 0) {
      ++raged;
      EXPECT_TRUE(cannibal.IsEmoting());
      EXPECT_LT(moved, 0.05f);  // the rage holds it in place
    } else {
      EXPECT_GT(moved, 1.0f);
    }
  }
  // Neither none nor all twelve: the rage is a chance, not a rule.
  EXPECT_GT(raged, 0);
  EXPECT_LT(raged, Count);
  // By 5.8 s the rages are long over and the cannibals have had time to find him again, so a
  // second rage would show in the counts.
  content.world.StepSeconds(4.0f);
  for (int i = 0; i < Count; ++i) {
    SCOPED_TRACE(i);
    auto& cannibal = Get<TestEnemyBehaviour>("Cannibal " + std::to_string(i));
    EXPECT_LE(rages[static_cast<std::size_t>(i)], 1);
    EXPECT_LT(HorizontalDistance(cannibal.transform(), PlayerStats().transform()), 3.0f);  // all came for him
  }
  EXPECT_LT(PlayerStats().CurrentHealth(), PlayerStats().MaxHealth());
}

TEST_F(CannibalTest, AnUntouchableWakingCannibalTakesNoDamageNorPushUntilItsSequenceEnds) {
  // The sleeper starts 25 m away, out of reach; moving the player to z = 18 later cuts the gap to
  // 7 m.
  Load(Player({0, 0, 0}) + ",\n" + Roach("templates/enemies/triggerable_cannibal.json", "Sleeper", {0, 0, 25}));
  auto& sleeper = Get<TriggerableCannibalBehaviour>("Sleeper");
  EntityStats& stats = *sleeper.Stats();
  auto& player = Get<PlayerBehaviour>("Player");
  content.world.StepSeconds(1.0f);
  EXPECT_EQ(sleeper.gameObject().Layer(), 0);  // out of the aim's sight while it waits
  EXPECT_FALSE(sleeper.TargetExist());

  // The player comes within reach: the sequence starts and lasts the authored 0.9 s, during which
  // hits cost nothing and do not push it.
  player.TeleportTo({0, 0, 18});
  // Gaining a target marks the start of the sequence, so the 0.9 s are timed from here and not
  // from the teleport, which the sleeper may notice a little later.
  ASSERT_TRUE(StepUntil([&] { return sleeper.TargetExist(); }, 2.0f));
  const float started = Now();
  sleeper.TakeDamage(AttackInfo(30.0f, &player, false));
  sleeper.TakeRecoil({0, 0, 5});
  // Half a second gives a push time to show as movement, yet ends inside the 0.9 s sequence.
  content.world.StepSeconds(0.5f);
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth());
  EXPECT_LT(engine::Distance(sleeper.transform().Position(), {0, 0, 25}), 0.05f);
  EXPECT_FALSE(sleeper.IsTriggered());

  ASSERT_TRUE(StepUntil([&] { return sleeper.IsTriggered(); }, 2.0f));
  EXPECT_NEAR(Now() - started, 0.9f, 0.05f);
  EXPECT_EQ(sleeper.gameObject().Layer(), GameConstants::EnemyLayerIndex);
  // The same 30 points as before now cost health, which shows that the earlier hit was refused
  // because of the sequence and not because of the attack itself.
  sleeper.TakeDamage(AttackInfo(30.0f, &player, false));
  EXPECT_EQ(stats.CurrentHealth(), stats.MaxHealth() - 30.0f);
}

TEST_F(CannibalTest, AChildCrawlsStraightForItsCrawlTimeThenGrowsIntoAnAdultAndDiesByItsOwnHand) {
  // The player stands off to the side, so a child that turned towards him would drift in x and
  // fail the straight-line check. The pooler lists no pools of its own.
  Load(Player({20, 0, 20}) + R"(, {"name": "Pooler", "components": [{"type": "ObjectPooler"}]},
    )" + Roach("templates/enemies/child_cannibal.json", "Child", {0, 0, -10},
               R"("ChildCannibalBehaviour._crawlingTime": 3, "ChildCannibalBehaviour._crawlingSpeed": 1)"));
  auto& child = Get<ChildCannibalBehaviour>("Child");
  const std::string adultTag = "Transformed Cannibal";
  content.world.Step();
  // The adult is pooled before the crawl ends, though the scene asks for no such pool.
  ASSERT_EQ(ObjectPooler::Instance()->GetPooledObjectsCount(adultTag), 1);
  Vector3 last = child.transform().Position();
  const float started = Now();
  ASSERT_TRUE(StepUntil(
      [&] {
        // The position is saved only while the child is active, so `last` ends as the place of its
        // final active step, where the adult has to appear.
        if (!child.gameObject().ActiveSelf()) return true;
        last = child.transform().Position();
        return false;
      },
      5.0f));
  EXPECT_NEAR(Now() - started, 3.0f, 0.05f);
  EXPECT_NEAR(last.z, -7.0f, 0.1f);  // 3 s at 1 m/s along its own forward
  EXPECT_NEAR(last.x, 0.0f, 0.01f);
  EXPECT_TRUE(child.Stats()->IsDead());
  // The child is its own last attacker, so the death counts as nobody else's kill.
  EXPECT_EQ(child.Stats()->LastAttack().Attacker(), &child);

  // The pool holds a single adult, so the front one is the one released.
  engine::GameObject* adult = ObjectPooler::Instance()->GetPooledObjects(adultTag)->front();
  EXPECT_TRUE(adult->ActiveSelf());
  EXPECT_NEAR(adult->transform().Position().x, last.x, 0.05f);
  EXPECT_NEAR(adult->transform().Position().z, last.z, 0.05f);
  // The bound is below the half metre of the release, leaving room for a short fall within the
  // step.
  EXPECT_GT(adult->transform().Position().y, 0.3f);  // released half a metre up
  EXPECT_TRUE(ObjectPooler::Instance()->ContainsTag("Child Transformation FX"));
}

TEST_F(CannibalTest, PooledCannibalsComeBackWithTheirPuppetOffAndTheAnimatorOn) {
  // The two kinds get the same body and the same checks. Their templates are written before Load
  // because the pooler in the scene refers to them by path.
  for (const char* kind : {"SpawnedEnemyBehaviour", "TransformedEnemyBehaviour"}) {
    SCOPED_TRACE(kind);
    // A cannibal of this kind over the shipped humanoid body and its ragdoll.
    content.Write(std::string("fixtures/puppet_") + kind + ".json", std::string(R"({"id": "actor", "name": "Puppet )") +
                                                                      kind + R"(", "layer": "Enemy", "components": [
      {"type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0]},
      {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 50, "_disableTime": 1},
      {"type": ")" + kind + R"("}],
      "children": [{"template": "templates/enemies/humanoid_enemy_body.json", "name": "Humanoid",
        "overrides": {"Puppet._character": "actor", "KnockbackRagdoll._entity": "actor"}}]})");
  }
  Load(Player({0, 0, 0}) + R"(, {"name": "Pooler", "components": [{"type": "ObjectPooler", "Pools": [
    {"Tag": "Spawned", "Template": "fixtures/puppet_SpawnedEnemyBehaviour.json", "Size": 1},
    {"Tag": "Transformed", "Template": "fixtures/puppet_TransformedEnemyBehaviour.json", "Size": 1}]}]})");
  content.world.Step();
  for (const char* tag : {"Spawned", "Transformed"}) {
    SCOPED_TRACE(tag);
    engine::GameObject* cannibal = ObjectPooler::Instance()->SpawnObjectFromPool(tag, {5, 0, 5}, engine::QuaternionIdentity);
    ASSERT_NE(cannibal, nullptr);
    content.world.Step();
    auto* puppet = cannibal->GetComponentInChildren<engine::Puppet>(true);
    auto* animator = cannibal->GetComponentInChildren<engine::Animator>(true);
    // As a ragdoll death leaves it: the puppet on and limp, the animation off.
    puppet->SetEnabled(true);
    puppet->SetMode(engine::PuppetMode::Active);
    animator->SetEnabled(false);
    // One step lets the limp state take hold, so the checks below see it undone and not merely
    // never begun.
    content.world.Step();
    // With a pool of size 1 the second spawn hands out the same cannibal again, so the puppet and
    // animator pointers taken above still belong to it.
    ObjectPooler::Instance()->SpawnObjectFromPool(tag, {6, 0, 6}, engine::QuaternionIdentity);
    EXPECT_FALSE(puppet->Enabled());
    // Switching the puppet off must also take its bodies out of the simulation; the first body
    // stands for the rest.
    EXPECT_FALSE(puppet->Bodies().front()->IsInPhysics());
    EXPECT_TRUE(animator->Enabled());
  }
}

// A falling cannibal perched in a tree crown 4 m up, on a branch only actors stand on.
std::string Perched(const Vector3& at) {
  // The branch is 0.2 m thick and centred 0.1 m below the perch, so its top is level with the
  // cannibal's feet: for y = 4 the centre is at 3.9 and the top at 4.0.
  return R"({"name": "Branch", "layer": "Puppet", "position": [)" + std::to_string(at.x) + ", " +
         std::to_string(at.y - 0.1f) + ", " + std::to_string(at.z) +
         R"(], "components": [{"type": "BoxCollider", "_size": [1, 0.2, 1]}]},
    )" + Roach("templates/enemies/falling_cannibal.json", "Faller", at);
}

TEST_F(CannibalTest, AFallingCannibalDropsLimpLiesUntilItTouchesTheGroundThenGetsUpAndFights) {
  Load(Player({0, 0, 0}) + ",\n" + Perched({0, 4, 6}));
  auto& faller = Get<GettingUpEnemyBehaviour>("Faller");
  content.world.Step();
  // A falling cannibal counts as triggered from the start, so only IsStandUp tells whether it has
  // risen.
  EXPECT_TRUE(faller.IsTriggered());
  EXPECT_EQ(faller.gameObject().Layer(), GameConstants::PuppetLayerIndex);

  // While it lies it picks the player as its target but does not chase.
  ASSERT_TRUE(StepUntil([&] { return faller.GroundHeight() < 0.25f; }, 3.0f));
  content.world.StepSeconds(1.0f);
  EXPECT_TRUE(faller.TargetExist());
  EXPECT_FALSE(faller.IsStandUp());
  // Only the puppet has dropped: GroundHeight is below 0.25 m while the actor's own transform
  // stays at 4 m. Code that needs the body's place cannot read it from the transform during this
  // phase.
  EXPECT_NEAR(faller.transform().Position().y, 4.0f, 0.05f);  // the actor is still up in the tree

  ASSERT_TRUE(StepUntil([&] { return faller.IsStandUp(); }, 4.0f));
  EXPECT_EQ(faller.gameObject().Layer(), GameConstants::EnemyLayerIndex);
  EXPECT_TRUE(StepUntil([&] { return PlayerStats().CurrentHealth() < PlayerStats().MaxHealth(); }, 6.0f));
  // Once up, the actor itself is at ground level, no longer on the branch.
  EXPECT_LT(faller.transform().Position().y, 0.2f);
}

TEST_F(CannibalTest, TheLandingVolumeThudsOnlyForAFallingCannibalThatHasNotStoodUp) {
  std::vector<std::string> started;
  // The recording output goes in before the scene loads, so clips started from then on end up in
  // `started`.
  engine::AudioSystem::Of(content.world.world()).SetOutput(std::make_unique<audiotest::ClipLog>(started));
  Load(Player({0, 0, 0}) + ",\n" + Perched({0, 4, 6}) + R"(,
    {"name": "Landing", "components": [{"type": "AudioSource"},
      {"type": "AudioFallingCannibal", "_fallSound": "assets/sounds/cannibal_fall.json"}]})");
  auto& faller = Get<GettingUpEnemyBehaviour>("Faller");
  auto& landing = Get<AudioFallingCannibal>("Landing");
  engine::Collider& body = Get<engine::CharacterController>("Faller");
  engine::Collider& player = Get<engine::CharacterController>("Player");
  // Calls the trigger handler directly, so no real overlap is needed. The log is cleared first and
  // the world stepped once before counting, so each call returns only the thuds of its own entry,
  // and other clips are ignored.
  const auto thuds = [&](engine::Collider& other) {
    started.clear();
    landing.OnTriggerEnter(other);
    content.world.Step();
    return std::count(started.begin(), started.end(), "cannibal_fall");
  };
  EXPECT_EQ(thuds(body), 1) << "lying on the puppet layer";
  EXPECT_EQ(thuds(player), 0) << "not a falling cannibal";
  ASSERT_TRUE(StepUntil([&] { return faller.IsStandUp(); }, 8.0f));
  // Putting it back on the puppet layer leaves having stood up as the one reason for silence;
  // otherwise the layer alone could explain it.
  faller.gameObject().SetLayer(GameConstants::PuppetLayerIndex);
  EXPECT_EQ(thuds(body), 0) << "stood up already, even back on the puppet layer";
}

TEST_F(CannibalTest, AFallingCannibalOverNoGroundNeverGetsUp) {
  // The same layout as in the tests above, moved 150 m along x to where no ground lies below the
  // perch.
  Load(Player({150, 0, 0}) + ",\n" + Perched({150, 4, 6}));
  auto& faller = Get<GettingUpEnemyBehaviour>("Faller");
  content.world.StepSeconds(6.0f);
  EXPECT_TRUE(faller.IsTriggered());
  EXPECT_FALSE(faller.IsStandUp());
  // Infinity stands for no ground found, so a test such as "lower than 0.25 m" stays false without
  // a special case.
  EXPECT_EQ(faller.GroundHeight(), std::numeric_limits<float>::infinity());
}

TEST_F(CannibalTest, ABodySinksFromTwoSecondsAfterDeathAndIsSolidAgainWhenReset) {
  Load(Player({20, 0, 20}) + R"(, {"template": "templates/enemies/cannibal.json", "name": "Body", "position": [0, 0, 0],
    "children": [{"name": "Limb", "position": [0, 1, 0], "components": [
      {"type": "BoxCollider", "_size": [0.2, 0.2, 0.2]}, {"type": "Rigidbody", "_isKinematic": false}]}]})");
  auto& burial = Get<BurialBehaviour>("Body");
  EntityStats& stats = Get<EntityStats>("Body");
  auto& limb = *content.world.world().Find("Limb");
  // The limb is a dynamic body, so with gravity on it would fall by itself before the burial
  // begins.
  limb.GetComponent<engine::Rigidbody>()->SetUseGravity(false);
  content.world.Step();
  const float bodyY = stats.transform().Position().y;
  stats.TakeDamage(AttackInfo(1000.0f, nullptr, false));
  // Stops 0.1 s short of the two seconds, when the body must not have moved and its limb must
  // still be solid.
  content.world.StepSeconds(1.9f);
  EXPECT_FALSE(burial.Finished());
  EXPECT_NEAR(stats.transform().Position().y, bodyY, 0.01f);
  EXPECT_FALSE(limb.GetComponent<engine::BoxCollider>()->IsTrigger());

  content.world.StepSeconds(1.1f);  // 1 s of sinking
  EXPECT_TRUE(burial.Finished());
  // About 0.9 m down after one second of sinking, with 0.1 m allowed for the steps at either end.
  EXPECT_NEAR(stats.transform().Position().y, bodyY - 0.9f, 0.1f);
  EXPECT_TRUE(limb.GetComponent<engine::BoxCollider>()->IsTrigger());
  // Kinematic and a trigger, the limb neither falls nor collides, so the floor cannot hold it
  // back.
  EXPECT_TRUE(limb.GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(stats.GetComponent<engine::CharacterController>()->IsTrigger());  // the actor's own is left alone

  // Only the health is reset here; the burial has to notice that and undo its own changes, as a
  // body reused from a pool would need.
  stats.ResetHealth();
  EXPECT_FALSE(burial.Finished());
  EXPECT_FALSE(limb.GetComponent<engine::BoxCollider>()->IsTrigger());
  EXPECT_FALSE(limb.GetComponent<engine::Rigidbody>()->IsKinematic());
}

}  // namespace
