#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/actors/ControllerPhysics.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/actors/MovementFixture.h"

using namespace engine;
using namespace movement_testing;

namespace {

constexpr float Frame = engine::testing::TestWorld::FrameSeconds;
constexpr float Gravity = -9.81f;

class ControllerPhysicsTest : public MovementFixture {
 protected:
  // A capsule with physics and a body renderer; the renderer counts as seen only with a main
  // camera looking at it.
  ControllerPhysics& MakeBody(const Vector3& feet) {
    GameObject& object = world.Create("body");
    object.SetActive(false);
    object.SetLayer(GameConstants::EnemyLayerIndex);
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<CharacterController>();
    controller.SetRadius(ActorRadius);
    controller.SetHeight(ActorHeight);
    controller.SetCenter({0, ActorHeight * 0.5f, 0});
    ControllerPhysics& physics = object.AddComponent<ControllerPhysics>();
    GameObject& mesh = world.Create("mesh", &object.transform());
    mesh.transform().SetLocalPosition({0, ActorHeight * 0.5f, 0});
    mesh.AddComponent<Renderer>().SetMesh(PrimitiveMesh::Capsule);
    object.SetActive(true);
    return physics;
  }

  void AddCameraLookingAt(const Vector3& point) {
    GameObject& camera = world.Create("camera");
    camera.SetTag(std::string(Camera::MainCameraTag));
    camera.transform().SetPosition(point + Vector3(0, 5, -30));
    camera.transform().LookAt(point);
    camera.AddComponent<Camera>();
  }
};

struct KnockBackCase {
  const char* name;
  float height;  // of the feet above the floor at the start
  float groundDrag;
  bool kinematic;
  bool canTakeForce;
  float expectedSpeed;  // after a quarter of a second
};

class KnockBackTest : public ControllerPhysicsTest, public ::testing::WithParamInterface<KnockBackCase> {};

TEST_P(KnockBackTest, DecaysByTenTimesTheDragPerSecond) {
  const KnockBackCase& c = GetParam();
  AddCameraLookingAt({0, c.height, 0});
  ControllerPhysics& body = MakeBody({0, c.height, 0});
  body.GroundDrag = c.groundDrag;
  body.IsKinematic = c.kinematic;
  body.CanTakeForce = c.canTakeForce;
  world.Step();
  body.AddForce({0, 0, 500});
  EXPECT_FLOAT_EQ(body.ForceVelocity().z, c.expectedSpeed > 0 ? 10.0f : 0.0f);

  const int frames = 15;  // a quarter of a second
  world.Step(frames);
  EXPECT_EQ(body.OnGround(), c.height == 0.0f && !c.kinematic) << "a kinematic body makes no ground test";
  EXPECT_NEAR(body.ForceVelocity().z, c.expectedSpeed, 1e-3f);
  // Each frame the velocity loses its share first, then carries the actor.
  float travelled = 0.0f;
  const float drag = c.height == 0.0f ? c.groundDrag : body.AirDrag;
  for (int k = 1; k <= frames && c.expectedSpeed > 0; ++k) travelled += (10.0f - k * 10.0f * drag * Frame) * Frame;
  EXPECT_NEAR(body.transform().Position().z, travelled, 1e-3f);

  world.StepSeconds(4.0f);
  EXPECT_EQ(body.ForceVelocity(), Vectors::Zero) << "it stops at zero";
}

INSTANTIATE_TEST_SUITE_P(
    Drag, KnockBackTest,
    ::testing::Values(KnockBackCase{"GroundDragOne", 0.0f, 1.0f, false, true, 7.5f},
                      KnockBackCase{"GroundDragTwo", 0.0f, 2.0f, false, true, 5.0f},
                      KnockBackCase{"InTheAir", 20.0f, 1.0f, false, true, 9.5f},
                      KnockBackCase{"Kinematic", 0.0f, 1.0f, true, true, 0.0f},
                      KnockBackCase{"CannotTakeForce", 0.0f, 1.0f, false, false, 0.0f}),
    [](const ::testing::TestParamInfo<KnockBackCase>& param) { return param.param.name; });

TEST_F(ControllerPhysicsTest, AnOffScreenBodyStepsTwiceASecondAndStillFalls) {
  AddCameraLookingAt({0, 40, 0});
  ControllerPhysics& seen = MakeBody({0, 40, 0});
  ControllerPhysics& unseen = MakeBody({0, 40, -60});  // behind the camera
  world.Step();

  int seenSteps = 0;
  int unseenSteps = 0;
  for (int frame = 0; frame < 120; ++frame) {
    const float seenBefore = seen.transform().Position().y;
    const float unseenBefore = unseen.transform().Position().y;
    const float unseenSpeedBefore = unseen.FallVelocity().y;
    world.Step();
    seenSteps += seen.transform().Position().y != seenBefore;
    if (unseen.transform().Position().y == unseenBefore) continue;
    ++unseenSteps;
    // One step as long as the time since the last: the speed gains gravity × t, and the body
    // falls at the new speed for t.
    const float t = (unseen.FallVelocity().y - unseenSpeedBefore) / Gravity;
    EXPECT_GE(t, ControllerPhysics::CullingStep - 1e-4f) << "step " << unseenSteps;
    EXPECT_LE(t, ControllerPhysics::CullingStep + Frame + 1e-4f) << "step " << unseenSteps;
    EXPECT_NEAR(unseen.transform().Position().y - unseenBefore, unseen.FallVelocity().y * t, 1e-3f);
  }
  EXPECT_FALSE(seen.CullingEnabled);
  EXPECT_TRUE(unseen.CullingEnabled);
  EXPECT_EQ(seenSteps, 120);
  EXPECT_GE(unseenSteps, 3);
  EXPECT_LE(unseenSteps, 4);
  EXPECT_FALSE(unseen.OnGround());
}

TEST_F(ControllerPhysicsTest, SpinTurnsAboutItsAxisAndSlowsByItsDrag) {
  AddCameraLookingAt({0, 0, 0});
  ControllerPhysics& body = MakeBody({0, 0, 0});
  body.AngularDragGround = 60.0f;
  world.Step();
  body.AddAngularVelocity({0, 90, 0});
  world.StepSeconds(0.5f);
  // 90 degrees per second slowing by 60 per second squared turns it about 37.5 degrees.
  EXPECT_NEAR(SignedAngle(Vectors::Forward, body.transform().Forward(), Vectors::Up), 37.5f, 1.0f);
  world.StepSeconds(2.0f);
  const Vector3 settled = body.transform().Forward();
  world.StepSeconds(0.5f);
  EXPECT_TRUE(Approximately(body.transform().Forward(), settled)) << "the spin has stopped";
}

// Content names the layers that count as ground: a body authored to stand on crates (the
// Destroyable layer) finds no ground on the Solid floor, and one left as authored by default does.
class AuthoredGroundTest : public CombatFixture {};

TEST_F(AuthoredGroundTest, ContentSetsWhatCountsAsGround) {
  AddBox("crate", {10, 0.5f, 0}, {4, 1, 4}, engine::LayerMask::NameToLayer("Destroyable"));
  struct Case {
    const char* what;
    const char* groundSurface;  // the authored member, or empty for the default
    Vector3 feet;
    bool onGround;
  };
  const Case cases[] = {
      {"by default, on the Solid floor", "", {0, 0, 0}, true},
      {"by default, on a crate", "", {10, 1, 0}, false},
      {"crates only, on the Solid floor", R"(, "GroundSurface": {"Layers": ["Destroyable"]})", {0, 0, 0}, false},
      {"crates only, on a crate", R"(, "GroundSurface": {"Layers": ["Destroyable"]})", {10, 1, 0}, true},
  };
  int made = 0;
  for (const Case& c : cases) {
    const std::string path = "templates/body" + std::to_string(made++) + ".json";
    GameObject& body = Spawn(path, R"({"name": "Body", "layer": "Enemy", "components": [
      {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
      {"type": "ControllerPhysics")" + std::string(c.groundSurface) + "}]}", c.feet);
    Step(3);
    EXPECT_EQ(body.GetComponent<ControllerPhysics>()->OnGround(), c.onGround) << c.what;
    world().DestroyImmediate(body);
  }
}

}  // namespace
