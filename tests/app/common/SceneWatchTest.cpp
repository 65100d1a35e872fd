/*
 * Opens a tiny scene from a temporary content folder, changes its files on disk and checks what
 * the watch makes of the edits. The fixture writes the project, scene and template, and a test
 * then opens the scene and builds the watch on it. That order matters: the watch reports only
 * changes made after it was built. From there an edit is followed by Check, or by Advance for the
 * timed path, and the result is read back from the running world, the problem list and the reload
 * count.
 */
#include "app/common/SceneWatch.h"

#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/common/WorldBootstrap.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

constexpr float Frame = 1.0f / 60.0f;

// The crate's place and the template's scale are what the edits change.
std::string LevelScene(const std::string& cratePosition) {
  // The position is pasted into the JSON as it stands, so it has to be a whole array such as "[3,
  // 0, 2]".
  return R"({"objects": [
  {"id": "rig", "name": "Rig", "tag": "MainCamera", "position": [0, 14, -8], "rotation": [60, 0, 0],
   "components": [{"type": "Camera"}, {"type": "VirtualCamera"}]},
  {"id": "crate", "template": "templates/crate.json", "name": "Crate", "position": )" +
         cratePosition + R"(}
]})";
}
std::string CrateTemplate(const std::string& scale) { return R"({"id": "crate", "name": "Crate", "scale": )" + scale + "}"; }

class SceneWatchTest : public ::testing::Test {
 protected:
  SceneWatchTest() {
    content.Write("project.json", R"({"scenes": [{"buildIndex": 0, "key": "level", "name": "Level",
      "path": "scenes/level.json"}]})");
    content.Write("scenes/level.json", LevelScene("[0, 0, 0]"));
    content.Write("templates/crate.json", CrateTemplate("[1, 1, 1]"));
  }

  // Writes a file as an editor would; its time is set apart from the last write's, which a
  // coarse file-system clock could not tell from it.
  void Edit(std::string_view file, const std::string& text) {
    const std::filesystem::path path = content.Path() / std::string(file);
    // The old time is read before the write replaces it. It throws for a missing file, so only
    // files the constructor wrote can be edited. Repeated edits of one file step on from the last
    // stamp: T, T + 2 s, T + 4 s.
    const auto before = std::filesystem::last_write_time(path);
    content.Write(file, text);
    std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
  }

  // Looked up by name at each call, so no reference is held across a reload. The result is not
  // checked for null: a scene with a crate must be open.
  engine::Transform& Crate(app::WorldBootstrap& bootstrap) { return bootstrap.World().Find("Crate")->transform(); }
  engine::Transform& CameraTransform(app::WorldBootstrap& bootstrap) {
    return engine::Camera::Main(bootstrap.World())->transform();
  }
  void Run(app::WorldBootstrap& bootstrap, int frames) {
    for (int frame = 0; frame < frames; ++frame) bootstrap.World().Step(Frame);
  }

  TempFolder content;
  TempFolder data;
};

TEST_F(SceneWatchTest, AnEditReloadsTheSceneWithTheCameraKeptAndABrokenOneKeepsTheLastGoodScene) {
  app::WorldBootstrap bootstrap({content.Path(), data.Path(), 7});
  const engine::SceneBuildEntry& level = *bootstrap.FindScene("level");
  ASSERT_TRUE(bootstrap.OpenScene(level, Frame));
  app::SceneWatch watch(bootstrap, level);
  EXPECT_FALSE(watch.Check(Frame));

  const engine::Vector3 cameraAt(5.0f, 9.0f, -3.0f);
  const engine::Quaternion cameraTurn = engine::Euler(45.0f, 30.0f, 0.0f);
  // Well away from the rig's authored place (0, 14, -8) and its 60 degree pitch, so a reload that
  // put the camera back would fail the distance and angle checks below.
  engine::Camera::Main(bootstrap.World())->GetComponent<engine::VirtualCamera>()->Place(cameraAt, cameraTurn);

  Edit("scenes/level.json", LevelScene("[3, 0, 2]"));
  ASSERT_TRUE(watch.Check(Frame));
  EXPECT_TRUE(watch.Problems().Empty()) << watch.Problems().ToString();
  // A few frames run first, so the camera is compared after the world has had the chance to move
  // it, not just as the reload left it.
  Run(bootstrap, 3);
  EXPECT_EQ(Crate(bootstrap).Position(), engine::Vector3(3.0f, 0.0f, 2.0f));
  EXPECT_LT(glm::distance(CameraTransform(bootstrap).Position(), cameraAt), 1e-4f);
  EXPECT_LT(engine::Angle(CameraTransform(bootstrap).Rotation(), cameraTurn), 0.01f);
  EXPECT_FALSE(watch.Check(Frame));

  // The template the scene uses is read again too.
  Edit("templates/crate.json", CrateTemplate("[2, 2, 2]"));
  ASSERT_TRUE(watch.Check(Frame));
  EXPECT_EQ(Crate(bootstrap).LocalScale(), engine::Vector3(2.0f));

  // This text also drops the scale. If any of it were applied, the crate could not still be at
  // scale 2 below.
  Edit("templates/crate.json", R"({"id": "crate", "name": "Crate", "components": [{"type": "NoSuchThing"}]})");
  // True here means that a change was found and acted on, not that the scene loaded. Success or
  // failure is read from Problems.
  ASSERT_TRUE(watch.Check(Frame));
  ASSERT_FALSE(watch.Problems().Empty());
  EXPECT_EQ(watch.Problems().All().front().file, "templates/crate.json");
  EXPECT_TRUE(watch.Problems().Contains("NoSuchThing")) << watch.Problems().ToString();
  Run(bootstrap, 3);
  EXPECT_EQ(bootstrap.Scenes().ActiveScene(), &level);
  EXPECT_EQ(Crate(bootstrap).Position(), engine::Vector3(3.0f, 0.0f, 2.0f));
  EXPECT_EQ(Crate(bootstrap).LocalScale(), engine::Vector3(2.0f));

  // Mending the file brings the scene back, with no problems left to show.
  Edit("templates/crate.json", CrateTemplate("[1, 1, 1]"));
  ASSERT_TRUE(watch.Check(Frame));
  EXPECT_TRUE(watch.Problems().Empty()) << watch.Problems().ToString();
  EXPECT_EQ(Crate(bootstrap).LocalScale(), engine::Vector3(1.0f));
  // Four edits were picked up: the moved crate, the doubled scale, the broken template and the
  // mended one. The failed attempt counts as well.
  EXPECT_EQ(watch.Reloads(), 4);
}

TEST_F(SceneWatchTest, LooksAtTheFilesOnlyEveryPollInterval) {
  app::WorldBootstrap bootstrap({content.Path(), data.Path(), 7});
  const engine::SceneBuildEntry& level = *bootstrap.FindScene("level");
  ASSERT_TRUE(bootstrap.OpenScene(level, Frame));
  app::SceneWatch watch(bootstrap, level);
  Edit("scenes/level.json", LevelScene("[1, 0, 0]"));
  // Two steps of 0.6 intervals: the first stops short of a look at the files, the second brings
  // the sum to 1.2 and triggers it. This holds only if the time left from the first step is
  // carried over.
  watch.Advance(app::SceneWatch::PollSeconds * 0.6f, Frame);
  EXPECT_EQ(watch.Reloads(), 0);
  watch.Advance(app::SceneWatch::PollSeconds * 0.6f, Frame);
  EXPECT_EQ(watch.Reloads(), 1);
  EXPECT_EQ(Crate(bootstrap).Position(), engine::Vector3(1.0f, 0.0f, 0.0f));
}

}  // namespace
