/*
 * Exercises downloading and scene loading together against a real catalog, bundles and a server
 * whose faults each test chooses. Work starts as an operation and finishes over later world steps,
 * so a test either awaits the operation or steps the world itself to watch it. Refused requests
 * are the exception: they come back already failed. The fixture's two keys play fixed roles: "far"
 * has bytes to fetch, "near" has none.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/SceneLoader.h"
#include "game/delivery/SceneReference.h"
#include "tests/support/DeliveryFixture.h"

namespace {

using namespace engine;

// The download manager and the scene loader over the delivery fixture's content and server.
class DeliveryComponentsTest : public engine::testing::DeliveryFixture {
 protected:
  void SetUp() override {
    Prepare(2u << 20);  // about 32 chunks of 64 KiB
    OpenWorld(server.Url());
    GameObject& services = world->CreateGameObject("Content Delivery");
    manager = &services.AddComponent<DownloadManager>();
    loader = &services.AddComponent<SceneLoader>();
    // Both counters are attached before any request is made. A finished event also follows a
    // failed download, so the two counters match once nothing is running.
    manager->OnDownloadStarted.Add([this] { ++started; });
    manager->OnDownloadFinished.Add([this] { ++finished; });
  }

  // This is the size of the key's first bundle. The progress test compares it with the manager's
  // whole target size, so it relies on that bundle holding everything "far" has to fetch.
  std::int64_t FarSize() const { return bundled.catalog.Keys().at("far").bundles.front().size; }

  DownloadManager* manager = nullptr;
  SceneLoader* loader = nullptr;
  int started = 0;
  int finished = 0;
  const SceneReference far{"far"};
  const SceneReference near{"near"};
};

// Lines that are nothing but a number: the progress lines.
int ProgressLines(const LogCapture& log) {
  // strtof leaves end at the first character it can't read, so a line counts when end reaches the
  // end of the text. "Started to download : far" stops at once and is skipped. An empty line would
  // also satisfy the pointer test, as nothing is read from nothing, hence the separate check for
  // it.
  int count = 0;
  for (const LogLine& line : log.Lines()) {
    char* end = nullptr;
    std::strtof(line.message.c_str(), &end);
    if (!line.message.empty() && end == line.message.c_str() + line.message.size()) ++count;
  }
  return count;
}

TEST_F(DeliveryComponentsTest, ALevelDownloadRefreshesTheCatalogAndShowsRealProgressLoggedAboutEveryFivePercent) {
  // The same question is asked again at the end of the test and gets the same answer for another
  // reason: by then the catalog names the key and its bytes have arrived.
  EXPECT_TRUE(manager->CheckIfAssetDownloaded(far)->answer) << "a key no catalog names ships with the game";
  // At 3 ms a chunk, some 32 chunks take roughly a tenth of a second, which spreads the download
  // over enough frames to watch progress grow.
  server.SetFaults({.chunkDelayMilliseconds = 3});
  LogCapture log;
  const ContentOperationPtr download = manager->DownloadAssetDependencies(far, std::string(DownloadManager::DefaultDescription));
  EXPECT_TRUE(manager->IsDownloading());
  EXPECT_EQ(started, 1);
  float last = 0.0f;
  bool monotonic = true;
  // The frame limit turns a download that never completes into a failed status check below, not an
  // endless loop.
  for (int frame = 0; frame < 20000 && !download->IsDone(); ++frame) {
    world->Step(1.0f / 60.0f);
    delivery->WaitForNetwork(std::chrono::milliseconds(1));
    // Progress is compared only while the caller's own description is showing. During the catalog
    // check the manager shows another text, and values from that phase must not count as part of
    // the download's progress.
    if (manager->Description() == DownloadManager::DefaultDescription) {
      monotonic = monotonic && manager->Progress() >= last;
      last = manager->Progress();
    }
  }
  EXPECT_EQ(download->Status(), OperationStatus::Succeeded) << download->Error();
  EXPECT_TRUE(manager->CatalogUpdated()) << "the first download refreshed the catalog";
  EXPECT_EQ(manager->TargetSize(), static_cast<float>(FarSize()));
  EXPECT_EQ(manager->Progress(), 1.0f);
  EXPECT_TRUE(monotonic);
  EXPECT_TRUE(log.Contains("Started to download : far"));
  // A line for every five percent gives about 20. The lower bound allows for frames in which
  // progress jumps over more than one such step.
  EXPECT_GE(ProgressLines(log), 10);
  EXPECT_LE(ProgressLines(log), 20);
  EXPECT_FALSE(manager->IsDownloading());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(manager->CheckIfAssetDownloaded(far)->answer);
}

TEST_F(DeliveryComponentsTest, ASecondRequestWhileOneRunsIsRefusedWithoutEvents) {
  server.SetFaults({.chunkDelayMilliseconds = 3});
  const ContentOperationPtr first = manager->DownloadAssetDependencies(far, "first");
  const ContentOperationPtr second = manager->DownloadAssetDependencies(near, "second");
  // Checked without stepping the world, so the refusal has to be decided within the call itself.
  EXPECT_EQ(second->Status(), OperationStatus::Failed);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(finished, 0);
  // The text belongs to the catalog check that precedes the first download, so neither "first" nor
  // "second" is expected here yet.
  EXPECT_EQ(manager->Description(), "Checking changes on the server...") << "the running request is untouched";
  Await(*first);
  EXPECT_EQ(first->Status(), OperationStatus::Succeeded) << first->Error();
  EXPECT_EQ(finished, 1);
}

TEST_F(DeliveryComponentsTest, AKeyThatNeedsNoBytesSucceedsAndAFailureStillEndsTheRequest) {
  const ContentOperationPtr none = manager->DownloadAssetDependencies(near, "near");
  Await(*none);
  EXPECT_EQ(none->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(manager->TargetSize(), 0.0f);
  EXPECT_TRUE(manager->CheckIfAssetDownloaded(near)->answer);

  // The fault is tied to the name of the far bundle, so the failure comes from fetching the
  // asset's bytes and not from some other file.
  server.SetFaults({.refuse = true, .onlyFile = bundled.catalog.Keys().at("far").bundles.front().name});
  LogCapture log;
  const ContentOperationPtr failed = manager->DownloadAssetDependencies(far, "far");
  Await(*failed);
  EXPECT_EQ(failed->Status(), OperationStatus::Failed);
  EXPECT_TRUE(log.Contains("Assets download failed!"));
  EXPECT_FALSE(manager->IsDownloading());
  // The request that needed no bytes and the one that failed each raised one started and one
  // finished event.
  EXPECT_EQ(started, 2);
  EXPECT_EQ(finished, 2);

  server.SetFaults({});
  const ContentOperationPtr again = manager->DownloadAssetDependencies(far, "far");
  Await(*again);
  EXPECT_EQ(again->Status(), OperationStatus::Succeeded) << "a failed request leaves the manager ready";
}

TEST_F(DeliveryComponentsTest, TwoLoadsInOneFrameOpenOnlyTheFirst) {
  const ContentOperationPtr first = loader->LoadScene(near);
  const ContentOperationPtr second = loader->LoadScene(far);
  EXPECT_EQ(second->Status(), OperationStatus::Failed);
  Await(*first);
  EXPECT_EQ(first->Status(), OperationStatus::Succeeded) << first->Error();
  // The extra frames give a second load that was wrongly accepted time to replace the scene before
  // the active name is read.
  for (int frame = 0; frame < 5; ++frame) world->Step(1.0f / 60.0f);
  EXPECT_EQ(Scenes().ActiveSceneName(), "Near");
}

TEST_F(DeliveryComponentsTest, AFailedLoadSaysWhyAndLeavesTheLoaderReady) {
  // The catalog has to name "far" first. Without a refresh the key counts as shipped with the
  // game, as the download test shows, and the load would not be about missing bytes.
  ASSERT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
  LogCapture log;
  const ContentOperationPtr missing = loader->LoadScene(far);  // not downloaded
  Await(*missing);
  EXPECT_EQ(missing->Status(), OperationStatus::Failed);
  EXPECT_NE(loader->LastError().find("not on the device"), std::string::npos) << loader->LastError();
  EXPECT_FALSE(loader->IsLoading());
  const ContentOperationPtr menu = loader->LoadScene(near);
  Await(*menu);
  EXPECT_EQ(menu->Status(), OperationStatus::Succeeded) << menu->Error();
}

TEST_F(DeliveryComponentsTest, TheNextLoadReleasesTheSceneLoadedBefore) {
  const ContentOperationPtr download = manager->DownloadAssetDependencies(far, "far");
  Await(*download);
  const ContentOperationPtr first = loader->LoadScene(far);
  Await(*first);
  ASSERT_EQ(first->Status(), OperationStatus::Succeeded) << first->Error();
  ContentErrors errors;
  // This success gives the null result at the end its meaning: the same path could be prepared
  // while the far scene was loaded, so what changed is the release.
  EXPECT_NE(assets->PrepareScene("scenes/far.json", errors), nullptr) << "mounted from its bundle";
  const ContentOperationPtr second = loader->LoadScene(near);
  Await(*second);
  ASSERT_EQ(second->Status(), OperationStatus::Succeeded);
  LogCapture log;
  EXPECT_EQ(assets->PrepareScene("scenes/far.json", errors), nullptr) << "released with its scene";
}

}  // namespace
