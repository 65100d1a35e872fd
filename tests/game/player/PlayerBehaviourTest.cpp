// The player's character: walking under the joystick, regeneration, the bat's block and the
// revival.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/TeenRoachBehaviour.h"
#include "tests/game/player/PlayerFixture.h"

using engine::Vector3;

namespace {

class PlayerBehaviourTest : public PlayerFixture {
 protected:
  // A level camera 10 m behind the player's start, looking along +z.
  void AddCamera() {
    // With the view along +z, a drag to the right on the screen means a walk along +x, which the
    // steering tests rely on.
    engine::GameObject& eye = content.world.Create("camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 1, -10});
    eye.AddComponent<engine::Camera>();
  }

  // Holds the pointer `right` pixels right of where it went down.
  void Drag(float right) {
    // The step between press and move lets a frame see the pointer at its starting point, which
    // becomes the joystick's centre. The move itself takes effect in the caller's next step, and
    // the button stays down until the caller releases it.
    engine::Input& pointer = engine::Input::Of(world());
    pointer.SetMousePosition({540, 960});
    pointer.SetMouseButton(0, true);
    Step();
    pointer.SetMousePosition({540 + right, 960});
  }

  void Hit(EntityBehaviour* attacker, float damage = 10) { player->TakeDamage(AttackInfo(damage, attacker, false)); }
  float Health() const { return player->Stats()->CurrentHealth(); }
};

TEST_F(PlayerBehaviourTest, TheJoystickWalksThePlayerAtItsSpeedTimesTheWeaponsFactor) {
  AddCamera();
  SpawnPlayer();
  Drag(400);  // well beyond the dead zone: full length
  StepSeconds(1);
  EXPECT_NEAR(player->CurrentSpeed(), 4.0f, 1e-3f);
  EXPECT_TRUE(engine::Approximately(player->MoveDirection(), engine::Vectors::Right));
  EXPECT_GT(player->transform().Position().x, 3.0f);
  EXPECT_TRUE(engine::Approximately(player->transform().Forward(), engine::Vectors::Right)) << "turned toward the walk";

  shooting->SetWeapon(Weapon("Bat"), *player);
  StepSeconds(0.5f);
  EXPECT_NEAR(player->CurrentSpeed(), 5.0f, 1e-3f) << "the bat's speed factor 1.25";

  engine::Input::Of(world()).SetMouseButton(0, false);
  StepSeconds(0.2f);
  EXPECT_EQ(player->CurrentSpeed(), 0.0f);
}

TEST_F(PlayerBehaviourTest, OneHealthPointComesBackEveryTenSecondsWithoutHits) {
  SpawnPlayer();
  Hit(nullptr, 30);
  StepSeconds(9.9f);
  EXPECT_EQ(Health(), 70.0f);
  Hit(nullptr, 0);  // a hit restarts the count
  // This brings the time since the first hit to 19.8 s, so a count that had not restarted would
  // have given a point. The next 0.2 s reach 10.1 s after the second hit, and the point arrives.
  StepSeconds(9.9f);
  EXPECT_EQ(Health(), 70.0f);
  StepSeconds(0.2f);
  EXPECT_EQ(Health(), 71.0f);
  StepSeconds(10);
  EXPECT_EQ(Health(), 72.0f);
}

TEST_F(PlayerBehaviourTest, TheBatBlocksBlowsFromStraightAheadBeyondTheThreshold) {
  SpawnPlayer();
  aim->SetEnabled(false);  // keep facing +z
  EntityBehaviour& roach = MakeActor("roach", {0, 0, 5});
  auto& teen = MakeActor<TeenRoachBehaviour>("teen", {0, 0, 5});
  auto& alpha = MakeActor<AlphaRoach>("alpha", {0, 0, 5});
  auto& cork = MakeActor<CorkBehaviour>("cork", {0, 0, 5});
  struct Case {
    EntityBehaviour* attacker;
    Vector3 at;
    bool blocked;
    const char* what;
  };
  // The measure is the dot product of the facing with the offset to the attacker, not scaled to
  // length one, so distance counts: 0.97 is enough and 0.9 is not. The teen, alpha and cork stand
  // at 2 m, where position alone would mean a block, so their kind decides.
  const Case cases[] = {
      {&roach, {0, 0, 1}, true, "1 m ahead: dot 1.0"},
      {&roach, {0, 0.9f, 0.97f}, true, "heights do not count"},
      {&roach, {0, 0, 0.9f}, false, "0.9 m ahead: dot 0.9"},
      {&roach, {3, 0, 0.5f}, false, "beside"},
      {&roach, {0, 0, -2}, false, "behind"},
      {&teen, {0, 0, 2}, false, "a young roach's explosion"},
      {&alpha, {0, 0, 2}, false, "the alpha's ram"},
      {&cork, {0, 0, 2}, false, "the cork's strike"},
      {nullptr, {}, false, "no attacker"},
  };
  shooting->SetWeapon(Weapon("Bat"), *player);
  for (const Case& c : cases) {
    if (c.attacker) c.attacker->transform().SetPosition(c.at);
    // Read anew for each row because the damage adds up. Seven rows get through at 10 each,
    // leaving 30 health, so the player is still alive for the hit with the gun below.
    const float before = Health();
    Hit(c.attacker);
    EXPECT_EQ(Health(), c.blocked ? before : before - 10) << c.what;
  }
  shooting->SetWeapon(Weapon("Gun"), *player);
  roach.transform().SetPosition({0, 0, 1});
  const float before = Health();
  Hit(&roach);
  EXPECT_EQ(Health(), before - 10) << "only the bat blocks";
}

TEST_F(PlayerBehaviourTest, AfterARevivalThePlayerCannotSteerForOneSecondAndTakesNoHitsForFive) {
  AddCamera();
  SpawnPlayer();
  Hit(nullptr, 500);
  ASSERT_TRUE(player->Stats()->IsDead());
  EXPECT_FALSE(player->CanBehave());

  player->Ressurect();
  EXPECT_EQ(Health(), 100.0f);
  EXPECT_TRUE(animator->ConsumeTrigger("Ressurect"));
  EXPECT_EQ(player->gameObject().Layer(), GameConstants::AllyLayerIndex) << "searchable again";
  // The drag begins while steering is still off, and the waits of 0.9 and 0.2 s straddle the
  // one-second mark. Counted from the revival, the later hits fall at about 1.3, 4.9 and 5.1 s, so
  // only the last is outside the five seconds.
  Drag(400);
  StepSeconds(0.9f);
  EXPECT_EQ(player->transform().Position().x, 0.0f) << "no steering in the first second";
  StepSeconds(0.2f);
  // The joystick's centre is where the finger was when steering came back.
  engine::Input::Of(world()).SetMousePosition({540 + 800, 960});
  StepSeconds(0.2f);
  EXPECT_GT(player->transform().Position().x, 0.0f);

  Hit(nullptr, 50);
  StepSeconds(3.6f);
  Hit(nullptr, 50);
  EXPECT_EQ(Health(), 100.0f) << "immune for 5 s";
  StepSeconds(0.2f);
  Hit(nullptr, 50);
  EXPECT_EQ(Health(), 50.0f);
}

TEST_F(PlayerBehaviourTest, SwitchingThePlayerOffWhileItGetsUpGivesBackSteeringAndHits) {
  SpawnPlayer();
  const PlayerInput& input = *player->GetComponent<PlayerInput>();
  // Cut short while it cannot steer, and later while it is only immune.
  for (const float cutAfter : {0.5f, 3.0f}) {
    SCOPED_TRACE(cutAfter);
    // On the second pass this must kill again, which works only if the first pass really ended the
    // immunity. The revival refills the health, so both passes end at 100 - 10 = 90.
    Hit(nullptr, 500);
    player->Ressurect();
    StepSeconds(cutAfter);
    player->gameObject().SetActive(false);
    Step();
    player->gameObject().SetActive(true);
    Step();
    EXPECT_TRUE(input.CanProcessInput());
    Hit(nullptr, 10);
    EXPECT_EQ(Health(), 90.0f);
  }
}

}  // namespace
