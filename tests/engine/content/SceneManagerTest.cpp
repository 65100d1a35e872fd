/*
 * Scene changes are driven through a SceneManager that runs as a system of the test world. A load
 * only returns an operation; stepping the world moves it forward, and the tests then look at which
 * objects exist and which scene is active. Loading replaces the previous scene except for objects
 * marked to survive, and a failed load leaves that scene in place.
 */
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "tests/engine/content/ContentTestTypes.h"

namespace contenttest {
namespace {

class SceneManagerTest : public ::testing::Test {
 protected:
  // The last two entries can't load: "broken" names a component type that isn't registered, and no
  // file is written for "absent".
  SceneManagerTest() {
    settings.scenes = {{0, "first", "First", "scenes/first.json"},
                       {1, "second", "Second", "scenes/second.json"},
                       {2, "broken", "Broken", "scenes/broken.json"},
                       {3, "absent", "Absent", "scenes/absent.json"}};
    content.Write("scenes/first.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "Recorder", "_label": "crate"}]},
      {"name": "Player", "components": [{"type": "Recorder", "_label": "player"}],
       "children": [{"name": "Gun"}]}]})");
    content.Write("scenes/second.json", R"({"objects": [{"name": "Door", "components": [{"type": "Recorder", "_label": "door"}]}]})");
    content.Write("scenes/broken.json", R"({"objects": [{"name": "Door", "components": [{"type": "Nope"}]}]})");
    // The manager is added last, once the settings and scene files it works from are in place.
    scenes = &content.world->AddSystem<SceneManager>(content.world.world(), *content.assets, settings);
  }

  // Steps frames until the operation completes, at most a few.
  int StepUntilDone(const AsyncOperation& operation) {
    // The limit of five frames keeps an operation that never finishes from hanging the test.
    int frames = 0;
    while (!operation.IsDone() && frames < 5) {
      content.world.Step();
      ++frames;
    }
    return frames;
  }

  // Declared before the content, so it is destroyed after the world that holds the scene manager.
  ProjectSettings settings;
  ContentFixture content;
  SceneManager* scenes = nullptr;
};

TEST_F(SceneManagerTest, LoadsAcrossTwoFramesWithProgress) {
  AsyncOperationPtr load = scenes->LoadSceneAsync("first");
  EXPECT_FALSE(load->IsDone());
  EXPECT_TRUE(scenes->IsLoading());
  content.world.Step();
  // After the first frame the load stands at 0.9 and nothing has been built; the objects appear in
  // the second.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_EQ(content.world->Find("Crate"), nullptr);
  content.world.Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_NE(content.world->Find("Crate"), nullptr);
  EXPECT_EQ(scenes->ActiveSceneName(), "First");
  EXPECT_EQ(scenes->ActiveSceneBuildIndex(), 0);
  EXPECT_FALSE(scenes->IsLoading());
}

TEST_F(SceneManagerTest, SecondSceneReplacesTheFirstButKeepsSurvivors) {
  StepUntilDone(*scenes->LoadSceneAsync("first"));
  // A Ref turns false once its object is destroyed, so it can be tested after the scene change
  // where a raw pointer would dangle.
  Ref<GameObject> crate = content.world->Find("Crate");
  Ref<GameObject> player = content.world->Find("Player");
  ASSERT_TRUE(crate && player);
  content.world->DontDestroyOnLoad(*player);
  content.world.Step();  // the first scene's Starts
  Calls().clear();

  // This load goes by build index, the others by key.
  StepUntilDone(*scenes->LoadSceneAsync(1));
  EXPECT_FALSE(crate);
  ASSERT_TRUE(player);
  EXPECT_NE(player->transform().Find("Gun"), nullptr);
  EXPECT_NE(content.world->Find("Door"), nullptr);
  EXPECT_EQ(scenes->ActiveSceneName(), "Second");
  EXPECT_EQ(scenes->ActiveSceneBuildIndex(), 1);
  // The old scene is gone before the new one wakes.
  const std::vector<std::string> expected = {"Crate/crate.OnDestroy", "Door/door.Awake", "Door/door.OnEnable"};
  // Only the first three entries are compared, because what follows them doesn't matter to the
  // order of teardown and waking.
  EXPECT_EQ(std::vector<std::string>(Calls().begin(), Calls().begin() + 3), expected);

  StepUntilDone(*scenes->UnloadSceneAsync());
  EXPECT_EQ(content.world->Find("Door"), nullptr);
  EXPECT_TRUE(player);
  // With no scene open the active scene is null and its index is -1, while the survivor remains.
  EXPECT_EQ(scenes->ActiveScene(), nullptr);
  EXPECT_EQ(scenes->ActiveSceneBuildIndex(), -1);
}

TEST_F(SceneManagerTest, SceneThatFailsToLoadLeavesThePreviousOneRunning) {
  StepUntilDone(*scenes->LoadSceneAsync("first"));
  // Three different failures: a file with an unknown component type, a file that doesn't exist,
  // and a key that isn't in the settings. Each still returns an operation that completes.
  for (const char* key : {"broken", "absent", "unknown"}) {
    LogCapture log;
    AsyncOperationPtr load = scenes->LoadSceneAsync(key);
    StepUntilDone(*load);
    EXPECT_TRUE(load->IsDone()) << key;
    EXPECT_TRUE(log.Contains("the open scene stays")) << key;
    EXPECT_NE(content.world->Find("Crate"), nullptr) << key;
    EXPECT_EQ(scenes->ActiveSceneName(), "First") << key;
  }
}

}  // namespace
}  // namespace contenttest
