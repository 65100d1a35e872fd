// Effects that follow deaths, shots and the camera: decals from their capped pool, the barrel's
// glow cooling, and walls fading between the camera and the player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/core/ObjectPooler.h"
#include "game/effects/BloodDecalBehaviour.h"
#include "game/effects/CameraOcclusionFader.h"
#include "game/effects/EffectPool.h"
#include "game/effects/EmissionScaler.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/weapons/WeaponObject.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace {

using engine::Vector3;

// Each test describes its objects as JSON, builds them with Build and then steps the world by
// hand. Shared assets and templates are linked in only by the tests that use them.
class EffectsTest : public GameStateTest {
 protected:
  // Adds the given objects to a pooler and a floor whose top lies at y = 0: its centre is at -0.5
  // and it is 1 high. Files the objects refer to are written or linked before the call. A failed
  // assertion here leaves only this function, so the test goes on without its scene.
  void Build(const std::string& objects) {
    content.Write("scenes/effects.json", R"({"objects": [
      {"name": "Pooler", "components": [{"type": "ObjectPooler"}]},
      {"name": "Floor", "layer": "Solid", "position": [0, -0.5, 0], "scale": [200, 1, 200],
       "components": [{"type": "BoxCollider"}]}, )" + objects + "]}");
    engine::ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/effects.json", errors);
    ASSERT_TRUE(scene) << errors.ToString();
    std::vector<engine::GameObject*> created;
    scene->Build(content.world.world(), nullptr, std::nullopt, created);
    // One step lets the new components start; the decal test counts its pool straight after Build
    // returns.
    content.world.Step();
  }

  // An actor dying `height` metres above the floor, with its decal.
  static std::string Actor(int index, float height) {
    // Actors stand 3 m apart along x, so a decal's x tells whose it is: actor 0 is at 0 and actor
    // 1 at 3.
    const std::string id = "actor_" + std::to_string(index);
    return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "position": [)" + std::to_string(index * 3) + ", " +
           std::to_string(height) + R"(, 0], "components": [{"type": "EntityStats", "_type": "Enemy", "_maxHealth": 1},
           {"type": "EntityBloodDecals", "_stats": ")" + id + R"(", "_decal": "fx/decal.json", "_offsetHeight": 0.02}]})";
  }

  std::vector<engine::GameObject*> Decals() const {
    // Needs the pooler that Build creates. A tag without a pool yields an empty list, so a size
    // check fails plainly.
    return ObjectPooler::Instance()->GetPooledObjects("Decal").value_or(std::vector<engine::GameObject*>{});
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
};

TEST_F(EffectsTest, ADyingActorLeavesADecalOnTheGroundBelowItFromAPoolCappedAtFifteen) {
  content.Write("fx/decal.json", R"({"name": "Decal", "components": [{"type": "BloodDecalBehaviour"},
    {"type": "Renderer", "_mesh": "Quad", "_material": "Decal"}]})");
  std::string actors;
  // Only actor 1 is placed high, at 12 m; the others are at 2 m.
  for (int i = 0; i < 20; ++i) actors += (i ? ", " : "") + Actor(i, i == 1 ? 12.0f : 2.0f);
  Build(actors);
  ASSERT_EQ(Decals().size(), static_cast<std::size_t>(EffectPool::MaxCount)) << "twenty actors, fifteen decals";

  // Each has 1 health, so 5 damage kills it. The other eighteen stay alive, so any further active
  // decal would be an error.
  for (const int index : {0, 1}) {
    content.Get<EntityStats>("actor_" + std::to_string(index)).TakeDamage(AttackInfo(5.0f, nullptr, false));
  }
  content.world.Step();
  int placed = 0;
  for (const engine::GameObject* decal : Decals()) {
    if (!decal->ActiveSelf()) continue;
    ++placed;
    EXPECT_NEAR(decal->transform().Position().x, 0.0f, 1e-3f) << "under the first actor";
    EXPECT_NEAR(decal->transform().Position().y, 0.02f, 1e-3f) << "on the floor, raised by the offset";
    // A dot product of 1 between unit vectors means they point the same way, here straight down.
    EXPECT_NEAR(engine::Dot(decal->transform().Forward(), Vector3(0, -1, 0)), 1.0f, 1e-4f) << "facing into the floor";
    const Vector3 scale = decal->transform().LocalScale();
    // The size may vary between the two limits from one decal to the next, so the test checks the
    // range and that width equals height, not an exact value.
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_GE(scale.x, BloodDecalBehaviour::MinScale);
    EXPECT_LE(scale.x, BloodDecalBehaviour::MaxScale);
  }
  EXPECT_EQ(placed, 1) << "the actor 12 m above the floor leaves none";
}

TEST_F(EffectsTest, TheBarrelGlowCoolsFromFullToNoneInOneOverTheDecreaseStepSeconds) {
  Build(R"({"id": "barrel", "name": "Barrel", "components": [{"type": "Renderer"},
    {"type": "EmissionScaler", "_renderer": "barrel", "_maxColor": [1, 0.5, 0, 1], "_minColor": [0, 0, 0, 1], "_decreaseStep": 2}]})");
  EmissionScaler& glow = content.Get<EmissionScaler>("Barrel");
  const engine::Renderer& renderer = content.Get<engine::Renderer>("Barrel");
  // Read back before any step, so raising the glow must write the colour to the renderer at once.
  glow.IncreaseEmission(1.0f);
  EXPECT_EQ(renderer.PropertyBlock().GetColor(EmissionScaler::EmissionColorProperty), engine::Color(1, 0.5f, 0, 1));
  // At 2 per second, 0.45 s takes away 0.9 and leaves about 0.1; the next 0.05 s uses up the rest.
  // The checks after that compare exactly, so no rounding remainder may be left in the progress or
  // the colour.
  content.world.StepSeconds(0.45f);
  EXPECT_GT(glow.CurrentProgress(), 0.0f) << "still warm before 0.5 s";
  content.world.StepSeconds(0.05f);
  EXPECT_EQ(glow.CurrentProgress(), 0.0f) << "cold at 0.5 s";
  EXPECT_EQ(renderer.PropertyBlock().GetColor(EmissionScaler::EmissionColorProperty), engine::Color(0, 0, 0, 1));
}

TEST_F(EffectsTest, AWallBetweenTheCameraAndThePlayerFadesAndComesBackOnceTheViewIsClear) {
  content.LinkShipped("templates");
  content.LinkShipped("assets");
  // The wall covers y from 0 to 8 and z from -3.5 to -2.5. A line from the camera at (0, 14, -8)
  // to the origin passes z = -3 at a height of 5.25, so it runs through the wall.
  Build(R"({"name": "Camera", "tag": "MainCamera", "position": [0, 14, -8], "rotation": [60, 0, 0],
      "components": [{"type": "Camera"}, {"type": "CameraOcclusionFader", "_fadedAlpha": 0.3}]},
    {"name": "Player", "template": "templates/player.json"},
    {"name": "Wall", "layer": "Solid", "position": [0, 4, -3], "scale": [6, 8, 1],
      "components": [{"type": "BoxCollider"}, {"type": "Renderer", "_color": "#806040"}]})");
  content.Get<PlayerAimBehaviour>("Player").SetEnabled(false);
  engine::Renderer& wall = content.Get<engine::Renderer>("Wall");
  content.world.Step();
  const CameraOcclusionFader& fader = content.Get<CameraOcclusionFader>("Camera");
  EXPECT_TRUE(fader.IsFaded(wall));
  // The alpha is read from the renderer's property block, where the fader puts it, and has its
  // full faded value after a single step.
  EXPECT_FLOAT_EQ(wall.PropertyBlock().GetColor(CameraOcclusionFader::ColorProperty).a, 0.3f);

  // At x = 20 the wall spans 17 to 23, far from the sight line near x = 0. The alpha must return
  // to 1, not merely stop falling.
  wall.transform().SetPosition({20, 4, -3});
  content.world.Step();
  EXPECT_FALSE(fader.IsFaded(wall));
  EXPECT_FLOAT_EQ(wall.PropertyBlock().GetColor(CameraOcclusionFader::ColorProperty).a, 1.0f);
}

TEST_F(EffectsTest, TheMinigunsSmokeRunsWhileShotsComeFasterThanThreeTenthsOfASecond) {
  content.LinkShipped("assets");
  Build(R"({"id": "minigun", "name": "Minigun", "components": [{"type": "WeaponObject", "_data": "assets/weapons/minigun.json"},
      {"type": "MinigunFX", "_smokeFX": "smoke"}],
    "children": [{"id": "smoke", "name": "Smoke", "components": [{"type": "ParticleSystem", "_looping": true, "_playOnAwake": false,
      "_rateOverTime": 20}]}]})");
  WeaponObject& minigun = content.Get<WeaponObject>("Minigun");
  const engine::ParticleSystem& smoke = content.Get<engine::ParticleSystem>("Smoke");
  // The five shots cover a whole second, well beyond 0.3 s, so the smoke can last only if every
  // shot renews its time and not just the first.
  for (int shot = 0; shot < 5; ++shot) {
    minigun.Shoot();
    content.world.StepSeconds(0.2f);
    EXPECT_TRUE(smoke.IsEmitting()) << "shot " << shot << ", 0.2 s apart";
  }
  // The last shot is already 0.2 s old when the loop ends, so 0.15 s more makes 0.35 s.
  content.world.StepSeconds(0.15f);
  EXPECT_FALSE(smoke.IsEmitting()) << "0.35 s after the last shot";
}

}  // namespace
