// The player's attack with the beam: every actor the beam pierces takes a share of the damage.
#include <gtest/gtest.h>

#include "game/weapons/LasergunWeaponObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using PierceDamageTest = PlayerFixture;

TEST_F(PierceDamageTest, TheKthActorAlongThePierceTakesTheDamageDividedByOneAndAHalfTimesK) {
  WriteWeapon("beam", "Railgun", "Rifle", R"("_damage": 30, "_fireRate": 5, "_attackRadius": 12, "_visionRadius": 15)");
  SpawnPlayer();
  Spawn("templates/beam.json", R"({"name": "Beam", "components": [
    {"type": "LasergunWeaponObject", "_data": "assets/weapons/beam.json", "_castCount": 3}]})");
  auto& beam = *world().Find("Beam")->GetComponent<LasergunWeaponObject>();
  beam.transform().SetParent(aim->WeaponHandler(), false);
  shooting->SetWeapon(beam, *player);
  // The aim goes at the middle of the first actor's body; the others stand further along that
  // line, their middles on it.
  const engine::Vector3 muzzle = shooting->ShootPoint().Position();
  const engine::Vector3 feet{0, 1, 4};
  const engine::Vector3 halfHeight{0, ActorHeight / 2, 0};
  EntityBehaviour* line[4] = {&MakeActor("first", feet)};
  for (int k = 1; k < 4; ++k) {
    const engine::Vector3 along = muzzle + (feet + halfHeight - muzzle) * (1 + 0.6f * static_cast<float>(k));
    line[k] = &MakeActor("further", along - halfHeight);
  }
  StepSeconds(5.5f);

  const float expected[] = {30, 30 / 1.5f, 30 / 3.0f, 0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(line[k]->Stats()->MaxHealth() - line[k]->Stats()->CurrentHealth(), expected[k], 1e-3f)
        << "actor " << k << (k == 3 ? ", beyond the cast count" : "");
  }
}

}  // namespace
