// The damage path end to end, on an actor built from a JSON template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "game/actors/ActorTypes.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "tests/support/GameContentFixture.h"

using namespace engine;

namespace {

// The controller's capsule and the sphere both belong to the roach, so one search can meet it
// twice. Its 30 health survives a plain hit of 12.
constexpr const char* RoachTemplate = R"({
  "id": "roach", "name": "Roach", "layer": "Enemy",
  "components": [
    { "type": "CharacterController", "_radius": 0.4, "_height": 1.0 },
    { "type": "SphereCollider", "_center": [0, 0.8, 0], "_radius": 0.3 },
    { "type": "EntityStats", "_type": "Enemy", "_objectType": "Roach", "_maxHealth": 30, "_disableTime": 0.25 },
    { "type": "EntityBehaviour", "_priority": 2 }
  ]
})";

// Follows a single roach through its whole life, so the order of the steps matters: each part
// starts from the state the one before left behind.
TEST(DamagePathTest, ATemplatedActorDiesLeavesTheSearchesSwitchesOffAndComesBack) {
  engine::testing::GameContentFixture content(RegisterActorTypes);
  content.Write("templates/roach.json", RoachTemplate);
  const TemplateRef roachTemplate = content.assets->LoadTemplate("templates/roach.json");
  ASSERT_TRUE(roachTemplate);

  GameObject* roach = roachTemplate.Instantiate(content.world.world(), {0, 0.5f, 0}, QuaternionIdentity);
  // The hunter is given no stats or collider here; it serves to run the searches and to be named
  // as the attacker.
  EntityBehaviour& hunter = content.world.Create("hunter").AddComponent<EntityBehaviour>();
  auto* actor = roach->GetComponent<EntityBehaviour>();
  EntityStats* stats = actor->Stats();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->CurrentHealth(), 30.0f);
  EXPECT_EQ(actor->Priority(), 2);
  content.world.Step();

  std::vector<EntityBehaviour*> found;
  hunter.GetEnemiesAround({0, 0.5f, 0}, 3.0f, GameConstants::EnemyMask(), found);
  EXPECT_EQ(found, std::vector<EntityBehaviour*>{actor}) << "two colliders, found once";

  std::vector<std::string> events;
  // The handler reads the health at the moment of the call, so the list shows both the order of
  // events and that the health is already reduced when damage is announced.
  stats->OnDamageTaken.Add([&] { events.push_back("damage " + std::to_string(int(stats->CurrentHealth()))); });
  stats->OnDied.Add([&] { events.push_back("died"); });
  actor->TakeDamage(AttackInfo(12, &hunter, false));
  actor->TakeDamage(AttackInfo(12, &hunter, true));
  // The plain hit leaves 30 - 12 = 18. The critical one takes 999 in place of its 12, and 18 - 999
  // = -981 shows that health is not held at zero.
  EXPECT_EQ(events, (std::vector<std::string>{"damage 18", "damage -981", "died"}));
  EXPECT_EQ(stats->LastAttack().Attacker(), &hunter);
  // No frame has run since the killing hit, so the change of layer and the disabled controller are
  // part of the hit itself.
  EXPECT_EQ(roach->Layer(), 0);
  EXPECT_FALSE(actor->Controller()->Enabled());

  content.world.Step();
  hunter.GetEnemiesAround({0, 0.5f, 0}, 3.0f, GameConstants::EnemyMask(), found);
  EXPECT_TRUE(found.empty());
  content.world.StepSeconds(0.3f);
  EXPECT_FALSE(roach->ActiveSelf()) << "switched off after _disableTime";

  // The return takes both calls: one switches the object on, the other refills its health. The
  // checks for the Enemy layer and for being found again come after both.
  roach->SetActive(true);
  stats->ResetHealth();
  EXPECT_EQ(roach->Layer(), GameConstants::EnemyLayerIndex);
  content.world.Step();
  hunter.GetEnemiesAround({0, 0.5f, 0}, 3.0f, GameConstants::EnemyMask(), found);
  EXPECT_EQ(found, std::vector<EntityBehaviour*>{actor});
}

}  // namespace
