// The shipped weapon range: the player holding each of its eight weapons in turn kills a standing
// roach placed inside the reach the weapon's data gives it.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/Random.h"
#include "game/enemies/TestRoachBehaviour.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerWeaponChanger.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/CombatFixture.h"

namespace {

class WeaponRangeTest : public CombatFixture {
 protected:
  WeaponRangeTest() : shipped(content.registry, DUSTLINE_CONTENT_ROOT, content.project.layers) {
    world().DestroyImmediate(*world().Find("floor"));
    engine::ContentErrors errors;
    const auto scene = shipped.PrepareScene("scenes/weapon_range.json", errors);
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.All().front().ToString());
    std::vector<engine::GameObject*> created;
    if (scene) scene->Build(world(), nullptr, std::nullopt, created);
    player = PlayerBehaviour::Instance();
  }

  engine::AssetDatabase shipped;
  PlayerBehaviour* player = nullptr;
};

TEST_F(WeaponRangeTest, EveryWeaponKillsAStandingRoachWithinItsReach) {
  ASSERT_NE(player, nullptr);
  engine::Random::InitState(11);
  Step();
  // The range's own targets step aside: one roach at a time faces the player.
  std::vector<TestRoachBehaviour*> targets;
  world().FindObjectsOfType(targets);
  for (TestRoachBehaviour* roach : targets) roach->gameObject().SetActive(false);
  const engine::TemplateRef roachTemplate = shipped.LoadTemplate("templates/roach.json");
  ASSERT_TRUE(roachTemplate);
  auto* changer = player->GetComponentInChildren<PlayerWeaponChanger>(true);
  ShootingBehaviour& shooting = *player->Aim()->Shootig();

  for (int kind = 0; kind < UsableWeaponCount; ++kind) {
    const auto weapon = static_cast<UsableWeapon>(kind);
    SCOPED_TRACE(ToString(weapon));
    ASSERT_TRUE(changer->ChangeWeapon(weapon));
    ASSERT_EQ(shooting.Weapon()->Weapon(), weapon);
    player->TeleportTo({0, 0, 0});
    player->transform().SetRotation(engine::QuaternionIdentity);
    const float reach = shooting.Weapon()->Data().AttackRadius();
    // Its back to a wall, so that a push keeps it within reach of a player who does not walk.
    engine::GameObject& wall = AddBox("wall", {0, 1, reach * 0.9f + 0.9f}, {4, 2, 1});
    engine::GameObject& roach = *roachTemplate.Instantiate(world(), {0, 0, reach * 0.9f}, engine::Euler(0, 180, 0));
    roach.GetComponent<TestRoachBehaviour>()->CanFindTarget = false;
    const EntityStats& stats = *roach.GetComponent<EntityStats>();
    for (int frame = 0; frame < 60 * 15 && !stats.IsDead(); ++frame) Step();
    EXPECT_TRUE(stats.IsDead()) << "a roach " << reach * 0.9f << " m away keeps " << stats.CurrentHealth() << " health";
    roach.SetActive(false);
    wall.SetActive(false);
  }
}

}  // namespace
