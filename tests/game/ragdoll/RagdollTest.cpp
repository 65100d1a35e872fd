// The humanoid enemy's ragdoll as shipped: a death makes its puppet limp and throws every body
// away from the killer at 3 m/s times the killer's weapon knock-back, exactly once; in a fight the
// bodies come to rest on the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/PuppetBalance.h"
#include "engine/physics/Rigidbody.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/ragdoll/CustomPuppetController.h"
#include "game/ragdoll/KnockbackRagdoll.h"
#include "tests/game/CombatFixture.h"
#include "tests/support/GameContentFixture.h"

using engine::GameObject;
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

// The yard (yard.json beside this test, also the scene of the ragdoll screenshot): the shipped
// player and four humanoid enemies on a floor whose top is at y = 0. The player's aim shoots them
// all; each falls, comes to rest on the floor and lies farther from the player than it stood.
class YardFightTest : public ::testing::Test {
 protected:
  YardFightTest() {
    content.LinkShipped("templates");
    content.LinkShipped("assets");
    std::ifstream file(DUSTLINE_RAGDOLL_YARD);
    content.Write("scenes/yard.json", std::string(std::istreambuf_iterator<char>(file), {}));
    content.BuildSceneWithNavigation("scenes/yard.json");
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
};

TEST_F(YardFightTest, ShotHumanoidsFallAndRestOnTheFloorAwayFromTheShooter) {
  const Vector3 shooter = content.Get<EntityBehaviour>("Player").transform().Position();
  std::vector<EntityStats*> enemies;
  std::vector<engine::Puppet*> puppets;
  std::vector<float> standingDistance;
  for (const char* name : {"Humanoid 1", "Humanoid 2", "Humanoid 3", "Humanoid 4"}) {
    enemies.push_back(&content.Get<EntityStats>(name));
    puppets.push_back(enemies.back()->gameObject().GetComponentInChildren<engine::Puppet>());
    standingDistance.push_back(engine::Distance(enemies.back()->transform().Position(), shooter));
  }
  // Thrown, the limbs slap the floor and may sink into it for a moment, but none goes through (its
  // centre stays less than the thinnest limb's radius under the top).
  constexpr float ThinnestRadius = 0.045f;
  float lowest = 1.0f;
  auto lowestSoFar = [&] {
    for (engine::Puppet* puppet : puppets) {
      for (const auto& body : puppet->Bodies()) lowest = std::min(lowest, body->transform().Position().y);
    }
  };
  ASSERT_TRUE(content.StepUntil([&] {
    lowestSoFar();
    return std::all_of(enemies.begin(), enemies.end(), [](const EntityStats* stats) { return stats->IsDead(); });
  }, 30.0f)) << "the player's aim kills every humanoid";
  content.StepUntil([&] {
    lowestSoFar();
    return false;
  }, 4.0f);

  EXPECT_GT(lowest, -ThinnestRadius);
  for (std::size_t i = 0; i < puppets.size(); ++i) {
    const engine::Puppet& puppet = *puppets[i];
    EXPECT_EQ(puppet.State(), engine::PuppetState::Dead);
    for (const auto& body : puppet.Bodies()) {
      EXPECT_TRUE(body->IsSleeping()) << body->gameObject().Name();
      EXPECT_GT(body->transform().Position().y, ThinnestRadius - 0.01f) << body->gameObject().Name();
    }
    const Vector3 pelvis = puppet.Bodies().front()->transform().Position();
    EXPECT_LT(pelvis.y, 0.4f) << "humanoid " << i + 1 << " lies on the ground";
    EXPECT_GT(engine::Distance(Vector3{pelvis.x, 0.0f, pelvis.z}, shooter), standingDistance[i] + 0.3f)
        << "humanoid " << i + 1 << " was thrown away from the shooter";
  }
}

TEST_F(RagdollTest, CustomControllerKnocksThePuppetOffBalanceAtOnceAndOnRequest) {
  // The shipped body regains its balance 2 s after losing it.
  GameObject& figure = Spawn("scratch/figure.json", R"({"name": "Figure", "components": [
    {"type": "CustomPuppetController", "_puppet": "body", "_puppetBehaviour": "body"}],
    "children": [{"id": "body", "template": "templates/enemies/humanoid_enemy_body.json"}]})");
  auto* balance = figure.GetComponentInChildren<engine::PuppetBalance>();
  Step();
  EXPECT_FALSE(balance->IsBalanced()) << "off balance from its first frame";
  StepSeconds(2.5f);
  ASSERT_TRUE(balance->IsBalanced());
  figure.GetComponent<CustomPuppetController>()->LoseBalance();
  EXPECT_FALSE(balance->IsBalanced());
}

class SetPieceTest : public CombatFixture {};

TEST_F(SetPieceTest, BlastThrowsEveryBodyAwayFromItsPointAfterTheDelay) {
  // 100 N over one 0.02 s step on 2 kg: 1 m/s away from the point, for a crate that was inactive
  // when the bodies were collected too. The crates fall through the air, so only the blast moves
  // them sideways.
  GameObject& piece = Spawn("scratch/blast.json", R"({"id": "piece", "name": "Set Piece", "components": [
    {"type": "RagdollExplousion", "_parent": "piece", "_forcePoint": "point", "_forceStreangth": 100,
     "_applyDeley": 0.1, "_targetParent": "pile", "_changeParent": true}],
    "children": [{"id": "point", "name": "Point", "position": [0, 3, 0]}, {"id": "pile", "name": "Pile"},
      {"name": "East Crate", "position": [1, 3, 0], "components": [{"type": "BoxCollider", "_size": [0.5, 0.5, 0.5]},
        {"type": "Rigidbody", "_mass": 2}]},
      {"name": "West Crate", "position": [-1, 3, 0], "active": false, "components": [
        {"type": "BoxCollider", "_size": [0.5, 0.5, 0.5]}, {"type": "Rigidbody", "_mass": 2}]}]})");
  engine::Rigidbody* east = piece.transform().Find("East Crate")->gameObject().GetComponent<engine::Rigidbody>();
  engine::Rigidbody* west = piece.transform().Find("West Crate")->gameObject().GetComponent<engine::Rigidbody>();
  Step(3);
  west->gameObject().SetActive(true);
  Step();
  EXPECT_LT(std::abs(east->Velocity().x), 1e-4f) << "nothing before the delay";

  StepSeconds(0.1f);
  for (const auto& [body, velocity] : {std::pair{east, 1.0f}, std::pair{west, -1.0f}}) {
    EXPECT_EQ(body->transform().Parent()->gameObject().Name(), "Pile") << body->gameObject().Name();
    EXPECT_NEAR(body->Velocity().x, velocity, 0.1f) << body->gameObject().Name();
  }
}

}  // namespace
