/*
 * Checks the parts of the tutorial: the waypoint walk with its goal pointer, the dialog bubble's
 * turn toward the camera, the figure whose animation moves its parent, and the hint text chosen by
 * input device. In the walk, a waypoint's PlayerTrigger moves the TutorialTask on to the next
 * waypoint, which is announced through OnPointChanged, while the FinishTrigger is what completes
 * the task held by the LevelTaskManager. The scenes are built from JSON and stepped before they
 * are checked, since the parts set themselves up as frames run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "game/level/DialogContainer.h"
#include "game/level/FinishTrigger.h"
#include "game/level/LevelTaskManager.h"
#include "game/level/TutorialAnimationController.h"
#include "game/level/TutorialTask.h"
#include "game/ui/UIPointer.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

// The id doubles as the object's name, so tests find a waypoint by the same word the task's list
// uses. std::to_string writes 10 as 10.000000, which is still a valid JSON number.
std::string Waypoint(const std::string& id, float z) {
  return R"({ "id": ")" + id + R"(", "name": ")" + id + R"(", "position": [0, 0, )" + std::to_string(z) +
         R"(], "components": [
    { "type": "BoxCollider", "_size": [3, 4, 3], "_center": [0, 2, 0], "_isTrigger": true }, { "type": "PlayerTrigger" } ] })";
}

// The tutorial's walk: three waypoints north of the player, a finish beyond them, and a counter
// and the goal pointer told of every new current waypoint.
class TutorialTest : public ::testing::Test {
 protected:
  TutorialTest() {
    level.Build(std::string(PlayerObject) + R"(,
      { "id": "counter", "name": "Counter", "components": [ { "type": "CallCounter" } ] },
      { "id": "pointer", "name": "Pointer", "components": [ { "type": "UIPointer" } ] },)" +
                Waypoint("first", 10) + "," + Waypoint("second", 20) + "," + Waypoint("third", 30) + R"(,
      { "id": "finish", "name": "Finish", "position": [0, 0, 40], "components": [ { "type": "FinishTrigger", "Radius": 2 } ] },
      { "name": "Goal", "components": [ { "type": "LevelTaskManager", "_levelTask": { "type": "TutorialTask",
        "_triggers": ["first", "second", "third"],
        "OnPointChanged": [ { "target": "counter", "component": "CallCounter", "operation": "CountObject" },
          { "target": "pointer", "component": "UIPointer", "operation": "SetTarget" } ] } } ] })");
    manager = &level.Get<LevelTaskManager>("Goal");
    // Added before the first step, so that a completion in that very frame would be counted too.
    manager->OnTaskComplated.Add([this] { ++complated; });
    level.Step();
    // The cast gives null for another kind of task, which the first test asserts against.
    task = dynamic_cast<TutorialTask*>(manager->Task());
  }

  void WalkTo(float z) {
    level.Named("Player").transform().SetPosition({0, 0, z});
    level.Step(3);
  }
  CallCounter& counter() { return level.Get<CallCounter>("Counter"); }
  std::string Current() {
    const Transform* current = task->CurrentTrigger();
    return current ? current->gameObject().Name() : "none";
  }

  LevelScene level;
  LevelTaskManager* manager = nullptr;
  TutorialTask* task = nullptr;
  int complated = 0;
};

TEST_F(TutorialTest, LeadsFromWaypointToWaypointInOrderOnly) {
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(manager->TaskType(), LevelTasksType::Running);
  EXPECT_EQ(Current(), "first");
  EXPECT_EQ(counter().lastObject, "first");

  // The second waypoint is entered while the first is current, and that early visit is not
  // remembered: once the first is reached, the player has to enter z = 20 again before the walk
  // moves on.
  WalkTo(20);
  EXPECT_EQ(Current(), "first") << "a later waypoint reached early changes nothing";
  EXPECT_EQ(counter().calls, 1);
  WalkTo(10);
  EXPECT_EQ(Current(), "second");
  EXPECT_EQ(counter().lastObject, "second");
  WalkTo(20);
  WalkTo(30);
  EXPECT_EQ(Current(), "none");
  // One call comes when the walk starts and one for each of the two moves. Reaching the third
  // waypoint leaves no target and adds no call.
  EXPECT_EQ(counter().calls, 3);
  EXPECT_EQ(task->GetTaskProgress(), 0.0f) << "the walk shows no progress";
  EXPECT_EQ(complated, 0);
}

TEST_F(TutorialTest, TheGoalPointerPointsAtTheCurrentWaypointRatherThanTheFinish) {
  const UIPointer& pointer = level.Get<UIPointer>("Pointer");
  EXPECT_EQ(pointer.Target(), &level.Named("first").transform());
  WalkTo(10);
  EXPECT_EQ(pointer.Target(), &level.Named("second").transform());
}

TEST_F(TutorialTest, TheFinishWinsEvenWithWaypointsLeft) {
  // The finish is triggered by hand, without walking there or stepping, so the completion must
  // come through within the call.
  level.Get<FinishTrigger>("Finish").TriggerFinish();
  EXPECT_EQ(Current(), "first");
  EXPECT_EQ(complated, 1);
}

TEST(DialogContainerTest, PitchesTowardTheCameraAboutTheWorldXAxisOnly) {
  struct Case {
    const char* where;
    Vector3 camera;
    float pitch;
  };
  // The pitches fit the angle between the camera's forward axis and the line to the bubble,
  // whichever way it opens: 10 m up and 10 m back gives 45 degrees, and so does 10 m to the side
  // and 10 m back, although the camera is then level with the bubble.
  for (const Case& c : {Case{"level with the bubble, behind it on the camera's forward axis", {0, 2, -10}, 0.0f},
                        Case{"straight above", {0, 12, 0}, 90.0f}, Case{"up and behind", {0, 12, -10}, 45.0f},
                        Case{"off to the side", {10, 2, -10}, 45.0f}}) {
    SCOPED_TRACE(c.where);
    LevelScene level;
    // The bubble starts with a yaw of 30 and a roll of 10 degrees, so the zero checks below prove
    // that both are overwritten.
    level.Build(R"({ "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
      { "name": "Bubble", "position": [0, 2, 0], "rotation": [0, 30, 10], "components": [ { "type": "DialogContainer" } ] })");
    level.Named("Camera").transform().SetPosition(c.camera);
    level.Step();
    const Vector3 angles = level.Named("Bubble").transform().EulerAngles();
    // The remainder folds the difference into -180 to 180, so an angle of 359.9 counts as 0.1 away
    // from 0.
    EXPECT_NEAR(std::remainder(angles.x - c.pitch, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(std::remainder(angles.y, 360.0f), 0.0f, 0.5f);
    EXPECT_NEAR(std::remainder(angles.z, 360.0f), 0.0f, 0.5f);
  }
}

TEST(TutorialAnimationControllerTest, TheFigureClipsRootMotionCarriesItsParent) {
  LevelScene level;
  level.content.Write("assets/clips/step.json", R"({ "type": "AnimationClip", "name": "Step", "length": 1, "loop": false,
    "rootPositionKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [2, 0, 0] } ],
    "rootRotationKeys": [ { "time": 0, "value": [0, 0, 0] }, { "time": 1, "value": [0, -90, 0] } ], "tracks": [] })");
  level.content.Write("assets/clips/still.json", R"({ "type": "AnimationClip", "name": "Still", "length": 1, "loop": true, "tracks": [] })");
  level.content.Write("assets/animators/figure.json", R"({ "type": "AnimatorController", "name": "Figure",
    "parameters": [ { "name": "GetOutTheCar", "parameterType": "Trigger" } ], "parts": [], "defaultState": "Seated",
    "states": [
      { "name": "Seated", "clip": "assets/clips/still.json", "transitions": [
        { "destination": "Out", "duration": 0, "conditions": [ { "parameter": "GetOutTheCar", "mode": "If" } ] } ] },
      { "name": "Out", "clip": "assets/clips/step.json" } ] })");
  level.Build(R"({ "id": "root", "name": "Root", "position": [5, 0, 5], "children": [
    { "id": "figure", "name": "Figure", "position": [0, 0, 1], "components": [
      { "type": "Animator", "_controller": "assets/animators/figure.json" },
      { "type": "TutorialAnimationController", "_parent": "root" } ] } ] })");
  level.StepSeconds(0.5f);
  Transform& root = level.Named("Root").transform();
  EXPECT_NEAR(Distance(root.Position(), {5, 0, 5}), 0.0f, 1e-4f) << "no motion before the call";

  level.Get<TutorialAnimationController>("Figure").TriggerCameOut();
  // The clip lasts 1 s and does not loop, so the extra half second must add nothing. A quarter
  // circle of 2 m has a radius of 2 / 1.571 = 1.27 m and a chord of 1.27 x 1.414 = 1.80 m; a
  // straight walk would end 2 m away and fail.
  level.StepSeconds(1.5f);
  // Turning while it walks, the figure walks a quarter circle of length 2 m: a chord of 1.80 m.
  EXPECT_NEAR(Distance(root.Position(), {5, 0, 5}), 1.80f, 0.05f);
  EXPECT_NEAR(root.Position().y, 0.0f, 1e-4f);
  // Adding 90 before folding accepts -90 and 270 as the same heading.
  EXPECT_NEAR(std::remainder(root.EulerAngles().y + 90.0f, 360.0f), 0.0f, 1.0f);
  EXPECT_NEAR(Distance(level.Named("Figure").transform().LocalPosition(), {0, 0, 1}), 0.0f, 1e-4f)
      << "the figure itself stays in its place on the parent";
}

TEST(DeviceHintTest, TeachesTheControlsOfTheDeviceItRunsOn) {
  struct Case {
    bool keyboard;
    const char* keyboardText;
    const char* shown;
  };
  for (const Case& c : {Case{false, "WASD to walk", "Drag to walk"}, Case{true, "WASD to walk", "WASD to walk"},
                        Case{true, "", "Drag to walk"}}) {
    SCOPED_TRACE(c.shown);
    LevelScene level;
    // Set before the scene is built, so the answer is there when the hint's first frame runs.
    Application::Of(level.world()).SetHasKeyboard(c.keyboard);
    level.Build(R"({ "name": "Hint", "components": [ { "type": "RectTransform" }, { "type": "Text" },
      { "type": "DeviceHint", "_touchText": "Drag to walk", "_keyboardText": ")" + std::string(c.keyboardText) + R"(" } ] })");
    level.Step();
    EXPECT_EQ(level.Get<Text>("Hint").Value(), c.shown);
  }
}

}  // namespace
}  // namespace leveltest
