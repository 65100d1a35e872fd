// Which body pieces an actor loses, and in what order, as it is hurt; and the severed copies,
// which leave the body as real rigid bodies with a push.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/dismemberment/DismembermentBehaviour.h"
#include "tests/game/CombatFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// An enemy of 100 health with four pieces that go with damage ("P"), two that go on a devastating
// hit ("C"), two of which a devastating hit takes one ("R") and one that goes at death ("D"). Each
// piece's intact part is "<name> Part" and its severed copy "<name> Copy"; the first damage piece
// has a real severed copy, the rest plain objects.
std::string EnemyTemplate() {
  std::string children;
  auto list = [&children](const char* letter, int count) {
    std::string pieces;
    for (int i = 1; i <= count; ++i) {
      const std::string id = letter + std::to_string(i);
      const bool flies = id == "P1";
      children += R"(, {"id": ")" + id + R"(_part", "name": ")" + id + R"( Part"})";
      children += R"(, {"id": ")" + id + R"(_copy", "name": ")" + id + R"( Copy", "active": false, "layer": "Puppet",
        "position": [0, 1, 0], "components": [)" +
                  (flies ? R"({"type": "BoxCollider", "_size": [0.1, 0.3, 0.1]}, {"type": "Rigidbody", "_mass": 2},
          {"type": "DismembermentPiecePhysics", "ForceDirectionOffset": [1, 0, 0], "ForceStrength": 500})"
                         : "") +
                  "]}";
      pieces += std::string(i > 1 ? ", " : "") + R"({"BodyPartToDisable": ")" + id + R"(_part", "BodyPartToEnable": ")" +
                id + R"(_copy"})";
    }
    return "[" + pieces + "]";
  };
  const std::string parts = list("P", 4);
  const std::string crit = list("C", 2);
  const std::string random = list("R", 2);
  const std::string dead = list("D", 1);
  return R"({"id": "enemy", "name": "Enemy", "layer": "Enemy", "components": [
    {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 100, "_disableTime": 30},
    {"type": "EntityBehaviour"},
    {"type": "DismembermentBehaviour", "_entity": "enemy", "_parts": )" +
         parts + R"(, "_critParts": )" + crit + R"(, "_critRandomParts": )" + random + R"(, "_deadParts": )" + dead +
         R"(}], "children": [{"name": "Spacer"})" + children + "]}";
}

class DismembermentTest : public CombatFixture {
 protected:
  DismembermentTest() {
    GameObject& object = Spawn("templates/enemy.json", EnemyTemplate());
    enemy = object.GetComponent<EntityBehaviour>();
    for (engine::Transform* child : object.transform().Children()) {
      if (child->gameObject().Name().ends_with(" Copy")) copies.push_back(&child->gameObject());
    }
    // At each broken piece, the letters of the copies that appeared since the last one.
    object.GetComponent<Dismemberment::DismembermentBehaviour>()->OnPieceBroken.Add([this] {
      for (GameObject* copy : copies) {
        if (copy->ActiveSelf() && std::find(seen.begin(), seen.end(), copy) == seen.end()) {
          seen.push_back(copy);
          order += copy->Name().front();
        }
      }
    });
    Step();
  }

  int Broken(char letter) const { return static_cast<int>(std::count(order.begin(), order.end(), letter)); }

  void Hit(float damage) { enemy->TakeDamage(AttackInfo(damage, nullptr, false)); }

  EntityBehaviour* enemy = nullptr;
  std::vector<GameObject*> copies;  // taken before any piece broke: a flying copy leaves the enemy
  std::vector<GameObject*> seen;
  std::string order;  // one letter per broken piece, in the order they broke
};

struct DamageCase {
  const char* name;
  std::vector<float> hits;
  std::vector<int> brokenAfterEachHit;
};

class PiecesPerDamageTest : public DismembermentTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(PiecesPerDamageTest, OnePiecePerShareOfEightyFivePercent) {
  const DamageCase& c = GetParam();
  for (std::size_t i = 0; i < c.hits.size(); ++i) {
    Hit(c.hits[i]);
    EXPECT_EQ(Broken('P'), c.brokenAfterEachHit[i]) << "after hit " << i + 1;
  }
  EXPECT_EQ(Broken('C') + Broken('R') + Broken('D'), 0);
}

// 100 health over 4 pieces: one piece per 21.25 damage.
INSTANTIATE_TEST_SUITE_P(Hits, PiecesPerDamageTest,
                         ::testing::Values(DamageCase{"SmallHitsAddUp", {10, 10, 5}, {0, 0, 1}},
                                           DamageCase{"OneBigHitBreaksSeveral", {43}, {2}},
                                           DamageCase{"AllGoneAtEightyFivePercent", {42.5f, 42.5f, 10}, {2, 4, 4}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DismembermentTest, DevastatingHitBreaksDamagePiecesThenCritPiecesThenOneRandomThenDeathPieces) {
  Hit(999);
  EXPECT_EQ(order, "PPPPCCRD");
  EXPECT_TRUE(enemy->Stats()->IsDead());
}

TEST_F(DismembermentTest, SeveredCopyLeavesTheBodyAndFliesOff) {
  Hit(100);  // all four damage pieces, the first with a real copy
  GameObject* copy = world().Find("P1 Copy");
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(enemy->transform().Find("P1 Part")->gameObject().ActiveSelf());
  EXPECT_EQ(copy->transform().Parent(), nullptr) << "moved to the top of the scene";
  Step();
  auto* body = copy->GetComponent<engine::Rigidbody>();
  ASSERT_TRUE(body->IsInPhysics());
  // Pushed along its forward axis (+Z) plus the offset (+X): both equally, after one step's worth
  // of 500 N on 2 kg (5 m/s at 0.02 s a step), whatever gravity added.
  const Vector3 velocity = body->Velocity();
  EXPECT_NEAR(velocity.x, 5.0f / std::sqrt(2.0f), 0.2f);
  EXPECT_NEAR(velocity.z, 5.0f / std::sqrt(2.0f), 0.2f);
}

class BarePieceTest : public CombatFixture {};

TEST_F(BarePieceTest, PieceWithoutSeveredCopyHidesThePartAndBleeds) {
  GameObject& object = Spawn("templates/bare.json", R"({"id": "enemy", "name": "Enemy", "components": [
    {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 100, "_disableTime": 30},
    {"type": "EntityBehaviour"},
    {"type": "DismembermentBehaviour", "_entity": "enemy",
     "_parts": [{"BodyPartToDisable": "arm", "Particles": ["blood"]}]}],
    "children": [{"id": "arm", "name": "Arm"},
                 {"id": "blood", "name": "Blood", "components": [{"type": "ParticleSystem", "_playOnAwake": false,
                  "_looping": false, "_rateOverTime": 0, "_bursts": [{"time": 0, "count": 5}]}]}]})");
  Step();
  object.GetComponent<EntityBehaviour>()->TakeDamage(AttackInfo(90, nullptr, false));
  EXPECT_FALSE(object.transform().Find("Arm")->gameObject().ActiveSelf());
  EXPECT_TRUE(world().Find("Blood")->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

TEST_F(BarePieceTest, EmptyListBreaksNothingOnHits) {
  GameObject& object = Spawn("templates/none.json", R"({"id": "enemy", "name": "Enemy", "components": [
    {"type": "EntityStats", "_type": "Enemy", "_maxHealth": 100, "_disableTime": 30},
    {"type": "EntityBehaviour"},
    {"type": "DismembermentBehaviour", "_entity": "enemy"}]})");
  auto* dismemberment = object.GetComponent<Dismemberment::DismembermentBehaviour>();
  int broken = 0;
  dismemberment->OnPieceBroken.Add([&broken] { ++broken; });
  Step();
  for (float damage : {10.0f, 40.0f, 40.0f}) object.GetComponent<EntityBehaviour>()->TakeDamage(AttackInfo(damage, nullptr, false));
  EXPECT_EQ(broken, 0);
}

}  // namespace
