/*
 * Steps a small world holding a target and a camera rig, and checks the pose the rig ends up with.
 * Each frame the follow component supplies the body position from target and offset, extensions
 * may shift the raw position, and the aim then turns the camera from the shifted place. A
 * recording extension on the rig both logs the stages and applies such a shift. The numbers cover
 * damping on separate axes, the order of stages, and a virtual camera that has nothing to follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera/CameraExtension.h"
#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/math/Quaternion.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Records the stages it sees and pushes the camera by `push` after `after`.
class RecordingExtension : public CameraExtension {
 public:
  // Runs once per stage. The push is added to the state passed in, again on every frame, and comes
  // after the stage is logged, so `stages` shows the calls whether or not they moved anything.
  void PostPipelineStage(VirtualCamera& /*camera*/, CameraStage stage, CameraState& state, float /*dt*/) override {
    stages.push_back(stage);
    if (stage == after) state.RawPosition += push;
  }

  CameraStage after = CameraStage::Body;
  Vector3 push{0.0f};
  std::vector<CameraStage> stages;
};

class VirtualCameraTest : public ::testing::Test {
 protected:
  VirtualCameraTest() : target(world.Create("target")), rig(world.Create("rig")) {
    // The rig is off while it is put together, so switching it on starts the components with
    // target and offset set and the extension present.
    rig.SetActive(false);
    follow = &rig.AddComponent<CameraFollow>();
    follow->SetTarget(&target.transform());
    follow->SetOffset({0, 10, -6});
    camera = &rig.AddComponent<VirtualCamera>();
    extension = &rig.AddComponent<RecordingExtension>();
    rig.SetActive(true);
  }

  // Must stay above `target` and `rig`: both are references to objects the world creates in the
  // initializer list, and members are initialized in order of declaration.
  engine::testing::TestWorld world;
  GameObject& target;
  GameObject& rig;
  CameraFollow* follow = nullptr;
  VirtualCamera* camera = nullptr;
  RecordingExtension* extension = nullptr;
};

TEST_F(VirtualCameraTest, FollowsWithTheBodyOffsetAndDampsEachAxisOnItsOwn) {
  follow->SetDamping({0, 0.5f, 1});
  world.Step();
  EXPECT_TRUE(Approximately(rig.transform().Position(), {0, 10, -6})) << "the first frame places the camera at once";

  // The goal becomes target plus offset, (4, 12, 2), leaving gaps of 4, 2 and 8 from (0, 10, -6).
  target.transform().SetPosition({4, 2, 8});
  world.Step();
  const Vector3 afterOneFrame = rig.transform().Position();
  EXPECT_FLOAT_EQ(afterOneFrame.x, 4.0f) << "no damping: rigid";
  EXPECT_GT(afterOneFrame.y, 10.0f);
  EXPECT_LT(afterOneFrame.y, 12.0f);
  EXPECT_LT(afterOneFrame.z, 2.0f);

  // A damping of d seconds closes 99% of the gap in d seconds: 2 m for y in 0.5 s, 8 m for z in 1 s.
  world.StepSeconds(0.5f - engine::testing::TestWorld::FrameSeconds);
  // One percent of the 2 m gap is left, 0.02. The frame already stepped above counts towards the
  // 0.5 s, which is why it was subtracted.
  EXPECT_NEAR(rig.transform().Position().y, 12.0f - 0.02f, 1e-3f);
  world.StepSeconds(0.5f);
  // Now 1 s in all: one percent of 8 m is 0.08, so z is 1.92.
  EXPECT_NEAR(rig.transform().Position().z, 2.0f - 0.08f, 1e-3f);
}

TEST_F(VirtualCameraTest, RunsItsStagesInOrderAndLetsExtensionsMoveTheRawPosition) {
  GameObject& focus = world.Create("focus");
  camera->SetLookAt(&focus.transform());
  extension->push = {3, 0, 0};
  world.Step();
  EXPECT_EQ(extension->stages, (std::vector<CameraStage>{CameraStage::Body, CameraStage::Aim, CameraStage::Finalize}));
  EXPECT_TRUE(Approximately(rig.transform().Position(), {3, 10, -6}));
  // The focus sits at the origin, so the direction is the origin minus the pushed position (3, 10,
  // -6).
  EXPECT_TRUE(Approximately(rig.transform().Forward(), Normalize(Vector3{-3, -10, 6})))
      << "the aim looks from where the body stage and its extensions put the camera";

  // The push is the extension's own: it is not carried into the follow's damping.
  follow->SetDamping({1, 1, 1});
  extension->push = Vectors::Zero;
  world.Step();
  // Had the push entered the damping, one frame at 1 s damping would leave x somewhere between 3
  // and 0 instead of at 0.
  EXPECT_TRUE(Approximately(rig.transform().Position(), {0, 10, -6}));

  extension->SetEnabled(false);
  extension->stages.clear();
  world.Step();
  EXPECT_TRUE(extension->stages.empty()) << "a disabled extension is not called";
}

TEST_F(VirtualCameraTest, WithoutATargetTheRigKeepsItsAuthoredPose) {
  GameObject& other = world.Create("other rig");
  other.transform().SetPositionAndRotation({1, 2, 3}, Euler(50, 0, 0));
  VirtualCamera& still = other.AddComponent<VirtualCamera>();
  world.Step(3);
  EXPECT_TRUE(Approximately(other.transform().Position(), {1, 2, 3}));
  // Compares the directions rather than the quaternions, since a quaternion and its negative are
  // the same rotation.
  EXPECT_TRUE(Approximately(other.transform().Forward(), Euler(50, 0, 0) * Vectors::Forward));
  EXPECT_EQ(still.Follow(), nullptr);
}

}  // namespace
