// The humanoid enemy's ragdoll as shipped: a death makes its puppet limp and throws every body
// away from the killer at 3 m/s times the killer's weapon knock-back, exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/ragdoll/KnockbackRagdoll.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/CombatFixture.h"

using engine::Vector3;

namespace {

// A humanoid enemy standing at the origin, facing +Z, built on the shipped body; a zero push offset
// so the directions are exact.
constexpr const char* HumanoidTemplate = R"({
  "id": "enemy", "name": "Enemy", "layer": "Enemy", "components": [
    {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
    {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 100, "_disableTime": 30},
    {"type": "EntityBehaviour"}],
  "children": [{"id": "body", "template": "templates/enemies/humanoid_enemy_body.json", "overrides": {
    "Puppet._character": "enemy", "KnockbackRagdoll._entity": "enemy", "KnockbackRagdoll._offset": [0, 0, 0],
    "DismembermentBehaviour._entity": "enemy"}}]})";

// A rifleman whose rifle deals 500 damage with a knock-back of 2.
constexpr const char* ShooterTemplate = R"({
  "id": "shooter", "name": "Shooter", "layer": "Ally", "components": [
    {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
    {"type": "EntityStats", "_type": "Player", "_maxHealth": 100},
    {"type": "EntityBehaviour"},
    {"type": "ShootingBehaviour", "_shootingMask": {"Layers": ["Solid", "Enemy"]}, "_weapon": "rifle"}],
  "children": [{"id": "rifle", "name": "Rifle", "position": [0, 1.2, 0],
                "components": [{"type": "WeaponObject", "_data": "scratch/rifle.json"}]}]})";

class RagdollTest : public CombatFixture {
 protected:
  RagdollTest() {
    // The shipped folders are linked, not copied: everything this test writes goes to scratch/.
    content.LinkShipped("templates");
    content.LinkShipped("assets");
    content.Write("scratch/rifle.json",
                  R"({"type": "WeaponData", "_name": "Rifle", "_type": "Rifle", "_damage": 500, "_knockbakStrength": 2})");
    enemy = Spawn("scratch/humanoid.json", HumanoidTemplate).GetComponent<EntityBehaviour>();
    puppet = enemy->gameObject().GetComponentInChildren<engine::Puppet>();
    Step();
  }

  EntityBehaviour& Shooter(const Vector3& feet) {
    return *Spawn("scratch/shooter.json", ShooterTemplate, feet).GetComponent<EntityBehaviour>();
  }

  void Kill(EntityBehaviour* attacker) { enemy->TakeDamage(AttackInfo(1000.0f, attacker, false)); }

  // Steps until the death's push has reached the bodies, at most a second.
  void StepUntilPushed() {
    content.StepUntil([this] { return engine::Magnitude(Horizontal(puppet->Bodies().front()->Velocity())) > 0.5f; }, 1.0f);
  }

  static Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

  EntityBehaviour* enemy = nullptr;
  engine::Puppet* puppet = nullptr;
};

TEST_F(RagdollTest, ShippedBodyStartsPurelyAnimated) {
  ASSERT_NE(puppet, nullptr);
  EXPECT_EQ(puppet->Bodies().size(), 11u);
  EXPECT_FALSE(puppet->Enabled());
}

struct PushCase {
  const char* name;
  enum Attacker { Rifleman, Brawler, Nobody } attacker;
  Vector3 velocity;  // m/s every body gets, heights ignored
};

class DeathPushTest : public RagdollTest, public ::testing::WithParamInterface<PushCase> {};

TEST_P(DeathPushTest, ThrowsEveryBodyAwayFromTheKillerOnce) {
  const PushCase& c = GetParam();
  EntityBehaviour* attacker = nullptr;
  if (c.attacker == PushCase::Rifleman) attacker = &Shooter({5, 0, 0});
  if (c.attacker == PushCase::Brawler) attacker = &MakeActor("Brawler", {5, 0, 0}, 100.0f, GameConstants::AllyLayerIndex);
  // Switched off and on again with its actor's stats known: still one push per death.
  auto* knockback = enemy->gameObject().GetComponentInChildren<KnockbackRagdoll>();
  knockback->SetEnabled(false);
  knockback->SetEnabled(true);

  Kill(attacker);
  StepUntilPushed();

  EXPECT_TRUE(puppet->Enabled());
  EXPECT_EQ(puppet->Mode(), engine::PuppetMode::Active);
  EXPECT_EQ(puppet->State(), engine::PuppetState::Dead);
  for (const auto& body : puppet->Bodies()) {
    const Vector3 velocity = Horizontal(body->Velocity());
    EXPECT_NEAR(velocity.x, c.velocity.x, 0.3f) << body->gameObject().Name();
    EXPECT_NEAR(velocity.z, c.velocity.z, 0.3f) << body->gameObject().Name();
  }
}

INSTANTIATE_TEST_SUITE_P(Killers, DeathPushTest,
                         ::testing::Values(PushCase{"WeaponOfKnockbackTwo", PushCase::Rifleman, {-6, 0, 0}},
                                           PushCase{"NoShootingComponent", PushCase::Brawler, {-3, 0, 0}},
                                           PushCase{"NoAttackerPushesBackwards", PushCase::Nobody, {0, 0, -3}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(RagdollTest, InactiveRagdollDoesNothingAtDeath) {
  auto* knockback = enemy->gameObject().GetComponentInChildren<KnockbackRagdoll>();
  knockback->gameObject().SetActive(false);
  Kill(nullptr);
  Step(10);
  EXPECT_FALSE(puppet->Enabled());
  EXPECT_EQ(puppet->State(), engine::PuppetState::Alive);
}

TEST_F(RagdollTest, ShotHumanoidFallsAndRestsOnTheFloorAwayFromTheShooter) {
  EntityBehaviour& shooter = Shooter({6, 0, 0});
  auto* shooting = shooter.GetComponent<ShootingBehaviour>();
  const Vector3 standing = puppet->Bodies().front()->transform().Position();
  const std::vector<EntityBehaviour*>* reached = shooting->Shoot({-1, 0, 0}, false);
  ASSERT_NE(reached, nullptr);
  ASSERT_EQ(reached->size(), 1u);
  for (EntityBehaviour* actor : *reached) {
    actor->TakeDamage(AttackInfo(shooting->Weapon()->Data().Damage(), &shooter, false));
  }
  ASSERT_TRUE(enemy->Stats()->IsDead());

  // Thrown at 6 m/s the limbs slap the floor and sink into it for a moment, but none goes through
  // (its centre stays less than the thinnest limb's radius under the top); within a few seconds
  // every body lies on the floor, asleep.
  constexpr float ThinnestRadius = 0.045f;
  float lowest = 1.0f;
  content.StepUntil([&] {
    for (const auto& body : puppet->Bodies()) lowest = std::min(lowest, body->transform().Position().y);
    return false;
  }, 4.0f);
  EXPECT_GT(lowest, -ThinnestRadius);
  for (const auto& body : puppet->Bodies()) {
    EXPECT_TRUE(body->IsSleeping()) << body->gameObject().Name();
    EXPECT_GT(body->transform().Position().y, ThinnestRadius - 0.01f) << body->gameObject().Name();
  }
  const Vector3 lying = puppet->Bodies().front()->transform().Position();
  EXPECT_LT(lying.y, 0.4f) << "the pelvis is on the ground";
  EXPECT_LT(lying.x, standing.x - 0.5f) << "thrown away from the shooter at +X";
}

}  // namespace
