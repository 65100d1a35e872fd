// The weapons' own effects: the crossbow's release per bolt, the tesla gun's charge over its fire
// delay, the bat's slash by swing, and the rocket's smoke trail left where the rocket ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "game/weapons/ProjectileBehaviour.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/player/PlayerFixture.h"

namespace {

using engine::ParticleSystem;
using engine::Vector3;

// Adds particle helpers to the player fixture. Tests fire a weapon or launch a projectile
// directly, or let the player swing, and then inspect the particle systems and transforms the
// effects control.
class WeaponEffectsTest : public PlayerFixture {
 protected:
  // The path is relative to root and must lead to an object with a ParticleSystem, since both
  // lookups are dereferenced directly.
  ParticleSystem& Particles(engine::GameObject& root, const char* path) {
    return *root.transform().Find(path)->gameObject().GetComponent<ParticleSystem>();
  }

  // True only between a restart and the next step that advances the particles, so ask right after
  // the event. A zero cycle time and no particles tell a restart from a system that was simply
  // still playing.
  static bool JustRestarted(const ParticleSystem& particles) {
    return particles.IsPlaying() && particles.CycleTime() == 0.0f && particles.ParticleCount() == 0;
  }
};

TEST_F(WeaponEffectsTest, TheCrossbowRestartsItsReleaseAtEveryBolt) {
  // The release lasts 2 s while bolts come 0.3 s apart, so it is still running at the second and
  // third bolt. Merely telling it to play on would not bring it back to its beginning.
  engine::GameObject& crossbow = Spawn("fx/crossbow.json", R"({"id": "crossbow", "name": "Crossbow", "components": [
      {"type": "WeaponObject", "_data": "assets/weapons/eye.json"}, {"type": "CrossbowFX", "_crossbow": "crossbow", "_shootParticles": "release"}],
    "children": [{"id": "release", "name": "Release", "components": [
      {"type": "ParticleSystem", "_playOnAwake": false, "_duration": 2, "_rateOverTime": 20}]}]})");
  WeaponObject& weapon = *crossbow.GetComponent<WeaponObject>();
  const ParticleSystem& release = Particles(crossbow, "Release");
  Step();
  for (int bolt = 0; bolt < 3; ++bolt) {
    weapon.Shoot();
    EXPECT_TRUE(JustRestarted(release)) << "bolt " << bolt;
    StepSeconds(0.3f);
    // At 20 particles a second, 0.3 s yields about six, which gives the next restart something to
    // clear.
    EXPECT_GT(release.ParticleCount(), 0u) << "bolt " << bolt;
  }
}

TEST_F(WeaponEffectsTest, TheTeslaChargeGrowsAlongItsCurveOverEachFireDelayAndRestsAtTheEnd) {
  // The 0.9 s delay divides evenly into the 0.3 s steps of the cases below.
  WriteWeapon("tesla", "Tesla", "Rifle", R"("_fireRate": 0.9)");
  // With a slope of 1 at both ends the curve is a straight line from 0 to 1, so the expected scale
  // is 2 × time since the shot / 0.9, held at 2 once the delay is over.
  engine::GameObject& tesla = Spawn("fx/tesla.json", R"({"id": "tesla", "name": "Tesla", "components": [
      {"type": "TeslaWeaponObject", "_data": "assets/weapons/tesla.json"},
      {"type": "TeslaFX", "_tesla": "tesla", "_scaleableParticles": [{"Particle": "charge", "Size": 2, "ScaleCurve": [
        {"time": 0, "value": 0, "inTangent": 1, "outTangent": 1}, {"time": 1, "value": 1, "inTangent": 1, "outTangent": 1}]}]}],
    "children": [{"id": "charge", "name": "Charge"}]})");
  WeaponObject& weapon = *tesla.GetComponent<WeaponObject>();
  const engine::Transform& charge = *tesla.transform().Find("Charge");
  struct Case {
    const char* what;
    bool shoot;
    float seconds;  // stepped after the shot, if any
    float scale;
  };
  // The cases run in order on one gun and each continues from the time the last one left, so they
  // can't be reordered or run alone. The second shot shows it: 0.45 s is half the delay, and half
  // of size 2 is 1.
  const Case cases[] = {
      {"at rest before any shot", false, 0.1f, 2.0f},
      {"a third of the delay after a shot", true, 0.3f, 2.0f / 3.0f},
      {"two thirds", false, 0.3f, 4.0f / 3.0f},
      {"the delay over: at the curve's end", false, 0.3f, 2.0f},
      {"long after: still resting", false, 1.5f, 2.0f},
      {"a new shot replays the charge", true, 0.45f, 1.0f},
  };
  for (const Case& c : cases) {
    if (c.shoot) weapon.Shoot();
    StepSeconds(c.seconds);
    EXPECT_NEAR(charge.LocalScale().x, c.scale, 1e-3f) << c.what;
    // Comparing with a vector built from x alone checks that all three axes scale together.
    EXPECT_EQ(charge.LocalScale(), Vector3(charge.LocalScale().x)) << c.what;
  }
}

TEST_F(WeaponEffectsTest, TheBatPlaysTheSlashOfTheSwingThePlayerIsOn) {
  SpawnPlayer();
  WeaponObject& bat = Weapon("Bat");
  // Short enough to have ended before the next swing.
  const std::string slashFields = R"(, "components": [{"type": "ParticleSystem", "_playOnAwake": false, "_duration": 0.2,
    "_bursts": [{"time": 0, "count": 4}]}]})";
  content.Write("fx/bat.json", R"({"name": "Bat FX", "components": [
      {"type": "BatFX", "_slashLR": "lr", "_slashRL": "rl", "_offset": [0, 1, 0.8]}],
    "children": [{"id": "lr", "name": "Slash LR")" + slashFields + R"(, {"id": "rl", "name": "Slash RL")" + slashFields + "]}");
  // The effect starts out as a child of the bat, so the parent checked below shows that the
  // slashes were moved to the player.
  engine::GameObject& fx = *content.assets->LoadTemplate("fx/bat.json").Instantiate(world(), &bat.transform());
  const ParticleSystem& leftToRight = Particles(fx, "Slash LR");
  const ParticleSystem& rightToLeft = Particles(fx, "Slash RL");
  // The enemy stands within the bat's reach and has enough health to outlast all four swings, so
  // the player keeps attacking.
  MakeActor("enemy", {0, 0, 1.5f}, 10000.0f);
  // Shown as the weapon changer shows what it equips: the effect wakes with the bat.
  bat.gameObject().SetActive(true);
  Hold("Bat");
  for (const ParticleSystem* slash : {&leftToRight, &rightToLeft}) {
    EXPECT_EQ(slash->transform().Parent(), &player->transform()) << "carried by the body, not the bat";
    EXPECT_EQ(slash->transform().LocalPosition(), Vector3(0, 1, 0.8f));
  }

  struct Swing {
    int attackNumber;
    bool leftToRight, rightToLeft;
  };
  std::vector<Swing> swings;
  // Each swing is recorded inside the event because a restart is visible only until the particles
  // advance; after a full Step it could be missed. This relies on the slash having been restarted
  // by the time this handler runs.
  bat.OnPreShoot.Add([&] {
    swings.push_back({aim->AnimationAttackNumber(), JustRestarted(leftToRight), JustRestarted(rightToLeft)});
  });
  // The frame limit ends the test if the player stops swinging, and the assertion after it then
  // reports too few swings.
  for (int frame = 0; frame < 600 && swings.size() < 4; ++frame) Step();
  ASSERT_EQ(swings.size(), 4u);
  // Indexed by whether the swing goes left to right, so slot 1 is that swing and slot 0 the other.
  // Without this record the test would also pass if the player repeated a single swing.
  bool sawEach[2] = {false, false};
  for (const Swing& swing : swings) {
    // Attack number 1 stands for the left-to-right swing; any other number is expected to play the
    // opposite slash, and never both.
    const bool expectLeftToRight = swing.attackNumber == 1;
    sawEach[expectLeftToRight] = true;
    EXPECT_EQ(swing.leftToRight, expectLeftToRight) << "attack number " << swing.attackNumber;
    EXPECT_EQ(swing.rightToLeft, !expectLeftToRight) << "attack number " << swing.attackNumber;
  }
  EXPECT_TRUE(sawEach[0] && sawEach[1]) << "both swings came";
}

TEST_F(WeaponEffectsTest, TheRocketsSmokeRidesEachFlightAndStaysWhereTheRocketEnds) {
  engine::GameObject& rocket = Spawn("fx/rocket.json", R"({"id": "rocket", "name": "Rocket", "components": [
      {"type": "ProjectileBehaviour", "MoveSpeed": 20, "InterpolatedMovement": false, "PlayHitFX": false}],
    "children": [{"name": "Smoke", "components": [
      {"type": "ParticleSystem", "_looping": true, "_rateOverTime": 30, "_startLifetime": {"min": 1, "max": 1}, "_simulationSpace": "World"},
      {"type": "SmokeTrailFX", "_projectile": "rocket"}]}]})");
  auto& projectile = *rocket.GetComponent<ProjectileBehaviour>();
  ParticleSystem& smoke = Particles(rocket, "Smoke");
  engine::Transform& trail = smoke.transform();
  Step();

  // The same rocket flies twice. The second flight starts at x = 6 while the trail still lies near
  // (0, 1, 4), so Initialize has to fetch it back and clear its old smoke.
  for (const float x : {0.0f, 6.0f}) {
    // Needed for the second flight, as the rocket deactivates itself when the first one ends.
    rocket.SetActive(true);
    const Vector3 end{x, 1, 4};
    projectile.Initialize(ShootResult({x, 1, 0}, {0, 0, 1}, end, nullptr));
    EXPECT_EQ(trail.Parent(), &rocket.transform()) << "flight from x " << x;
    EXPECT_EQ(trail.LocalPosition(), Vector3(0.0f));
    EXPECT_TRUE(JustRestarted(smoke));
    // Covering 4 m at a speed of 20 takes about 0.2 s, so 120 frames leave ample room.
    for (int frame = 0; frame < 120 && !projectile.Finished(); ++frame) Step();
    ASSERT_TRUE(projectile.Finished());
    EXPECT_FALSE(rocket.ActiveSelf()) << "the rocket is put away";
    EXPECT_EQ(trail.Parent(), nullptr) << "flight from x " << x;
    // The rocket may end its flight a little short of the target, by up to the arrival distance;
    // the extra 1e-3 allows for rounding.
    EXPECT_LT(engine::Distance(trail.Position(), end), ProjectileBehaviour::ArrivalDistance + 1e-3f);
    Step();
    // Particles live for 1 s, so the smoke is still there a frame after the rocket was switched
    // off. It could not go on like this as a child of the inactive rocket.
    EXPECT_TRUE(smoke.IsAlive()) << "the smoke fades where the rocket ended";
  }
}

}  // namespace
