/*
 * Builds small content folders and checks which scenes the bootstrap finds, which one it starts
 * with and what opening one does. The fixture writes only the project file, so a listed scene has
 * no file until a test adds it. Tests write their files first and then build a bootstrap, which is
 * asked for a scene entry and, in one test, opens it. Bad input is covered too: unknown names, a
 * broken scene, an extreme build index, a looping link and a folder without a project.
 */
#include "app/common/WorldBootstrap.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/ProjectSettings.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::SceneBuildEntry;
using engine::testing::TempFolder;

// The build order is boot, level, menu. Only the Solid layer feeds navigation, which is why the
// floor below is placed on it.
constexpr const char* Project = R"({
  "layers": [{"index": 0, "name": "Default"}, {"index": 7, "name": "Solid"}],
  "navigation": {"sourceLayers": ["Solid"]},
  "scenes": [
    {"buildIndex": 0, "key": "boot", "name": "Boot", "path": "scenes/boot.json"},
    {"buildIndex": 1, "key": "level", "name": "Level", "path": "scenes/level.json"},
    {"buildIndex": 2, "key": "menu", "name": "Menu", "path": "scenes/menu.json"}
  ]
})";

constexpr const char* FloorScene = R"({"objects": [
  {"id": "floor", "name": "Floor", "layer": "Solid", "position": [0, -0.5, 0], "scale": [12, 1, 12],
   "components": [{"type": "BoxCollider"}]}
]})";

class WorldBootstrapTest : public ::testing::Test {
 protected:
  WorldBootstrapTest() { content.Write("project.json", Project); }

  // Gives a new bootstrap at each call, so scene files written since the last one are taken into
  // account.
  app::WorldBootstrap Make() { return app::WorldBootstrap({content.Path(), data.Path(), 7}); }

  TempFolder content;
  TempFolder data;
};

TEST_F(WorldBootstrapTest, FindsScenesByKeyFileNameAndPath) {
  content.Write("scenes/menu.json", R"({"objects": []})");
  content.Write("scenes/demo.json", R"({"objects": []})");
  content.Write("scenes/test/level.json", R"({"objects": []})");  // its name is a build-list key
  app::WorldBootstrap bootstrap = Make();
  ASSERT_TRUE(bootstrap.IsReady());

  struct Case {
    std::string asked;
    const char* path;  // null: nothing found
  };
  // The same file named by its full path on disk, which must come back as the path relative to the
  // content folder.
  const std::string onDisk = (content.Path() / "scenes" / "demo.json").string();
  // "level" must give the listed scene, though that file was never written and
  // scenes/test/level.json exists. The latter is reached only through its path. The dotted path
  // shows that lookups are normalised, and the file under /etc lies outside the content folder, so
  // it is not found whether it exists or not.
  for (const Case& c : {Case{"menu", "scenes/menu.json"}, Case{"demo", "scenes/demo.json"},
                        Case{"scenes/demo.json", "scenes/demo.json"}, Case{onDisk, "scenes/demo.json"},
                        Case{"./scenes/../scenes/menu.json", "scenes/menu.json"},
                        Case{"scenes/test/level.json", "scenes/test/level.json"}, Case{"level", "scenes/level.json"},
                        Case{"demo.json", "scenes/demo.json"}, Case{"test/level.json", "scenes/test/level.json"},
                        Case{"nowhere", nullptr}, Case{"missing.json", nullptr}, Case{"scenes/missing.json", nullptr}, Case{"/etc/hostname", nullptr}}) {
    SCOPED_TRACE(c.asked);
    const SceneBuildEntry* scene = bootstrap.FindScene(c.asked);
    if (!c.path) {
      EXPECT_EQ(scene, nullptr);
      continue;
    }
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->path, c.path);
  }
  // Files outside the build list follow it.
  EXPECT_GT(bootstrap.FindScene("demo")->buildIndex, 2);
}

TEST_F(WorldBootstrapTest, StartsAtBootThenTheFirstAuthoredSceneThenAFileOutsideTheList) {
  {
    app::WorldBootstrap nothing = Make();
    EXPECT_EQ(nothing.StartScene(), nullptr);
  }
  // Files are added from the last choice to the first: outside the list, then build index 2, 1 and
  // 0. A new file thus has to win over all those already there. The temporary bootstrap lives just
  // long enough for the comparison, so no entry pointer is kept from it.
  content.Write("scenes/demo.json", R"({"objects": []})");
  EXPECT_EQ(Make().StartScene()->key, "demo");
  content.Write("scenes/menu.json", R"({"objects": []})");
  EXPECT_EQ(Make().StartScene()->key, "menu");
  content.Write("scenes/level.json", R"({"objects": []})");
  EXPECT_EQ(Make().StartScene()->key, "level");
  content.Write("scenes/boot.json", R"({"objects": []})");
  EXPECT_EQ(Make().StartScene()->key, "boot");
}

TEST_F(WorldBootstrapTest, OpensASceneAndBuildsItsNavigationMesh) {
  content.Write("scenes/level.json", FloorScene);
  content.Write("scenes/empty.json", R"({"objects": [{"id": "marker", "name": "Marker"}]})");
  content.Write("scenes/broken.json", R"({"objects": [{"id": "x", "components": [{"type": "NoSuchThing"}]}]})");
  app::WorldBootstrap bootstrap = Make();

  ASSERT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("level"), 1.0f / 60.0f));
  EXPECT_EQ(bootstrap.Scenes().ActiveScene()->key, "level");
  EXPECT_FALSE(bootstrap.NavigationDump().polygons.empty());

  // A scene that fails to load leaves the open one running.
  EXPECT_FALSE(bootstrap.OpenScene(*bootstrap.FindScene("broken"), 1.0f / 60.0f));
  EXPECT_EQ(bootstrap.Scenes().ActiveScene()->key, "level");

  // A scene without solid geometry has no mesh to show.
  ASSERT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("empty"), 1.0f / 60.0f));
  // The level opened earlier had a mesh, so an empty result also shows that the old one was
  // dropped.
  EXPECT_TRUE(bootstrap.NavigationDump().polygons.empty());
}

TEST_F(WorldBootstrapTest, RefusesABuildIndexThatScenesOutsideTheListWouldCountPast) {
  // This is the largest 32-bit signed integer, so numbering a scene after it would overflow. The
  // project is refused, yet the scene on disk can still be looked up and must not get a negative
  // index.
  content.Write("project.json", R"({"scenes": [
    {"buildIndex": 2147483647, "key": "last", "name": "Last", "path": "scenes/last.json"}]})");
  content.Write("scenes/demo.json", R"({"objects": []})");
  app::WorldBootstrap bootstrap = Make();
  EXPECT_FALSE(bootstrap.IsReady());
  const SceneBuildEntry* demo = bootstrap.FindScene("demo");
  ASSERT_NE(demo, nullptr);
  EXPECT_GE(demo->buildIndex, 0);
}

TEST_F(WorldBootstrapTest, LeavesOutASceneEntryItCannotInspect) {
  content.Write("scenes/demo.json", R"({"objects": []})");
  // The target is relative to the link's own folder, so the link points at itself and asking for
  // its status fails. That one entry must be left out without losing its neighbour.
  std::filesystem::create_symlink("loop.json", content.Path() / "scenes" / "loop.json");
  app::WorldBootstrap bootstrap = Make();
  EXPECT_NE(bootstrap.FindScene("demo"), nullptr);
  EXPECT_EQ(bootstrap.FindScene("loop"), nullptr);
}

TEST_F(WorldBootstrapTest, IsNotReadyWithoutAProject) {
  TempFolder empty;
  // The data folder is there as usual. Only the project file is missing, and that alone must leave
  // the bootstrap unready with nothing to start.
  app::WorldBootstrap bootstrap({empty.Path(), data.Path(), 7});
  EXPECT_FALSE(bootstrap.IsReady());
  EXPECT_EQ(bootstrap.StartScene(), nullptr);
}

}  // namespace
