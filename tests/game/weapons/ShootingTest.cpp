// One shot of the shooting core: the fire delay, what a plain weapon's ray reaches, the bat's
// origin and the angle check.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderSystem.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/CombatFixture.h"

using engine::Vector3;

namespace {

// A shooter carrying three weapons, with counters on the events. The gun and the bat have a 0.5 s
// delay and their own shoot points, and the slow gun has a 2 s delay.
class ShootingTest : public CombatFixture {
 protected:
  ShootingTest() {
    WriteWeapon("gun", "Rifle", "Rifle", R"("_fireRate": 0.5)");
    WriteWeapon("slow", "Railgun", "Rifle", R"("_fireRate": 2)");
    WriteWeapon("bat", "Bat", "Bat", R"("_fireRate": 0.5)");
    engine::GameObject& object = Spawn("templates/shooter.json", R"({
      "id": "shooter", "name": "Shooter", "layer": "Ally", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_maxHealth": 100},
        {"type": "EntityBehaviour"},
        {"type": "ShootingBehaviour", "ShowDebugInfo": true, "_shootingMask": {"Layers": ["Solid", "Enemy"]}}],
      "children": [
        {"id": "gun", "name": "Gun", "position": [0, 1.4, 0.3],
         "components": [{"type": "WeaponObject", "_data": "assets/weapons/gun.json", "_shootPoint": "muzzle"}],
         "children": [{"id": "muzzle", "name": "Muzzle", "position": [0, 0, 0.5]}]},
        {"id": "slow", "name": "Slow Gun", "components": [{"type": "WeaponObject", "_data": "assets/weapons/slow.json"}]},
        {"id": "bat", "name": "Bat", "position": [0, 1.2, 0.5],
         "components": [{"type": "WeaponObject", "_data": "assets/weapons/bat.json", "_shootPoint": "tip"}],
         "children": [{"id": "tip", "name": "Tip", "position": [0, 0, 0.8]}]}]})");
    // The world owns these components. The fixture keeps plain pointers that hold as long as the
    // spawned shooter does.
    owner = object.GetComponent<EntityBehaviour>();
    shooting = object.GetComponent<ShootingBehaviour>();
    gun = object.transform().Find("Gun")->gameObject().GetComponent<WeaponObject>();
    slow = object.transform().Find("Slow Gun")->gameObject().GetComponent<WeaponObject>();
    bat = object.transform().Find("Bat")->gameObject().GetComponent<WeaponObject>();
    // A shot is announced twice, by the shooter and by the weapon in hand, so the two are counted
    // apart.
    shooting->OnShoot.Add([this] { ++shots; });
    gun->OnShoot.Add([this] { ++gunShots; });
  }

  // Equips the gun and waits out the delay that the equip starts.
  void ReadyGun() {
    shooting->SetWeapon(*gun, *owner);
    // Slightly more than the gun's 0.5 s, so the delay has surely run out.
    StepSeconds(0.55f);
    // A failed assertion leaves this helper but not the test that called it.
    ASSERT_TRUE(shooting->CanShoot());
  }

  // From the muzzle toward a point 1 m above the floor at (x, z).
  Vector3 Toward(float x, float z) const { return Vector3{x, 1.0f, z} - gun->ShootPoint().Position(); }

  EntityBehaviour* owner = nullptr;
  ShootingBehaviour* shooting = nullptr;
  WeaponObject* gun = nullptr;
  WeaponObject* slow = nullptr;
  WeaponObject* bat = nullptr;
  int shots = 0;
  int gunShots = 0;
};

TEST_F(ShootingTest, TheFireDelayRefusesShotsForTheWeaponsFireRate) {
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 6});
  Step();
  shooting->SetWeapon(*gun, *owner);
  EXPECT_EQ(gun->Owner(), owner);
  EXPECT_EQ(gun->Shooting(), shooting);
  EXPECT_FALSE(shooting->CanShoot()) << "a freshly equipped weapon waits its own FireRate";
  // Null stands both for a refused shot and for one that reached nobody. The event counts checked
  // next tell that this one was refused.
  EXPECT_EQ(shooting->Shoot(Toward(0, 6), true), nullptr);
  EXPECT_EQ(shots + gunShots, 0) << "a refused shot fires no event";
  StepSeconds(0.55f);

  const auto* reached = shooting->Shoot(Toward(0, 6), true);
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(*reached, std::vector<EntityBehaviour*>{&enemy});
  // Passing true makes the previous shot start the delay, so this one in the same frame is refused
  // and the counts stay at 1.
  EXPECT_EQ(shooting->Shoot(Toward(0, 6), true), nullptr) << "a second shot within FireRate";
  EXPECT_EQ(shots, 1);
  EXPECT_EQ(gunShots, 1);

  // A weapon change during the cooldown leaves it as it was: ready after 0.5 s, not the slow gun's 2 s.
  StepSeconds(0.25f);
  shooting->SetWeapon(*slow, *owner);
  EXPECT_EQ(gun->Owner(), nullptr) << "the previous weapon is unequipped";
  // Together with the 0.25 s before the change, 0.55 s have passed since the shot. That is enough
  // for the gun's delay but far from the slow gun's.
  StepSeconds(0.3f);
  EXPECT_TRUE(shooting->CanShoot());

  // A shooter that passes no delay is limited by nothing but its own timing.
  shooting->SetWeapon(*gun, *owner);
  // Longer than the delay of either weapon, so the shooter is ready whichever of them applied.
  StepSeconds(2.05f);
  // With false the shots neither wait for a delay nor start one, so three pass in the same frame
  // and the shooter is still ready afterwards.
  for (int i = 0; i < 3; ++i) EXPECT_NE(shooting->Shoot(Toward(0, 6), false), nullptr);
  EXPECT_TRUE(shooting->CanShoot());
}

TEST_F(ShootingTest, SwitchingTheShooterOffDuringTheDelayLeavesItReady) {
  ReadyGun();
  shooting->Shoot(Toward(0, 6), true);
  EXPECT_FALSE(shooting->CanShoot());
  // Switching off ends the routine that would have opened the shooter again. If the state were not
  // reset as well, the shooter could never fire after being switched on.
  shooting->gameObject().SetActive(false);
  shooting->gameObject().SetActive(true);
  EXPECT_TRUE(shooting->CanShoot()) << "the delay's routine ended with the switch-off; it cannot run out any more";
}

TEST_F(ShootingTest, APlainWeaponReachesTheFirstLivingActorItsRayHits) {
  EntityBehaviour& open = MakeActor("open", {0, 0, 6});
  MakeActor("hidden", {-4, 0, 8});
  // Covers x from -4 to -2. The line from the muzzle to the hidden enemy crosses it at about x =
  // -2.6, and its near face is at z = 5.4.
  AddBox("wall", {-3, 1, 5.5f}, {2, 2, 0.2f});
  // Dead from the start, so still on the enemy layer with its collider on.
  MakeActor("dead", {4, 0, 6}, 0.0f);
  ReadyGun();
  // The shooter was spawned with ShowDebugInfo on, so a shot draws a line. The last one belongs to
  // the latest shot, green when it reached an actor and red when a wall was in the way.
  const engine::DebugLines& lines = engine::RenderSystem::Of(world()).Lines();

  const auto* reached = shooting->Shoot(Toward(0, 6), false);
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(*reached, std::vector<EntityBehaviour*>{&open});
  EXPECT_EQ(shooting->ShootResult.HittedObject.Get(), &open);
  EXPECT_NEAR(shooting->ShootResult.EndPoint.z, 6 - ActorRadius, 0.05f) << "the point hit";
  EXPECT_EQ(gun->ShootResult.HittedObject.Get(), &open) << "the weapon keeps the same result";
  EXPECT_EQ(lines.Lines().back().color, engine::Colors::Green);

  const Vector3 toHidden = Toward(-4, 8);
  EXPECT_EQ(shooting->Shoot(toHidden, false), nullptr) << "a wall first";
  EXPECT_EQ(shooting->ShootResult.HittedObject.Get(), nullptr);
  EXPECT_NEAR(shooting->ShootResult.EndPoint.z, 5.4f, 0.05f) << "the end point is on the wall";
  EXPECT_EQ(shooting->ShootResult.Direction, toHidden) << "as passed, not normalised";
  EXPECT_EQ(lines.Lines().back().color, engine::Colors::Red);

  EXPECT_EQ(shooting->Shoot(Toward(4, 6), false), nullptr) << "a dead actor is no target";
  EXPECT_EQ(shooting->ShootResult.HittedObject.Get(), nullptr);
  // A dead body still stops the ray, so the end point lies on its surface, one radius from its
  // axis, although no actor is recorded as hit.
  const Vector3 end = shooting->ShootResult.EndPoint;
  EXPECT_NEAR(engine::Distance({end.x, 0, end.z}, {4, 0, 6}), ActorRadius, 0.02f) << "its body is hit, though";

  // Straight up there is nothing to hit, so the end point falls back to the muzzle.
  EXPECT_EQ(shooting->Shoot({0, 1, 0}, false), nullptr) << "nothing within reach";
  EXPECT_EQ(shooting->ShootResult.EndPoint, shooting->ShootResult.StartPoint);
  EXPECT_EQ(shooting->ShootResult.StartPoint, gun->ShootPoint().Position());
}

// The bat's tip is 1.3 m in front of the shooter and 1.2 m up. A swing measured from there would
// leave out what stands close to the holder, so the origin is the shooter's own position.
TEST_F(ShootingTest, ABatSwingStartsAtTheShooterNotAtTheBat) {
  EntityBehaviour& enemy = MakeActor("enemy", {0, 0, 2});
  shooting->SetWeapon(*bat, *owner);
  StepSeconds(0.55f);
  const auto* reached = shooting->Shoot({0, 0.5f, 2}, true);
  ASSERT_NE(reached, nullptr);
  EXPECT_EQ(reached->front(), &enemy);
  EXPECT_EQ(shooting->ShootResult.StartPoint, owner->transform().Position());
}

// Both directions are flattened to the floor before they are compared, so {0, 50, 10} counts as 0
// degrees.
TEST(ShootAngleTest, HeightIsIgnoredAndTheLimitIsInclusive) {
  struct Case {
    Vector3 toTarget;
    float maxAngle;
    bool passes;
  };
  const float tan3 = 0.0524078f;  // tan(3 degrees)
  // The same 3 degree offset fails at 2.5 and passes at 3.01, which leaves room for rounding. The
  // last case is about 2.497 degrees, just within its limit of 2.5, and its height of -9 must not
  // matter.
  const Case cases[] = {
      {{0, 50, 10}, 2.5f, true},      // straight ahead, far above
      {{tan3, 0, 1}, 2.5f, false},    // 3 degrees off
      {{tan3, 0, 1}, 3.01f, true},
      {{0, 0, -1}, 179.9f, false},    // behind
      {{0.0436f, -9, 1}, 2.5f, true},  // 2.5 degrees off, far below
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShootingBehaviour::CheckShootAngle({0, 0, 1}, c.toTarget, c.maxAngle), c.passes)
        << c.toTarget.x << "," << c.toTarget.y << "," << c.toTarget.z;
  }
}

}  // namespace
