/*
 * Splits the shipped content between a device folder and bundles offered by a local server, then
 * runs the game against the two. The fixture builds the bundles and deletes their files from the
 * device, and each test opens worlds with a running server, a stopped one or none. Downloads go on
 * beside the frames, so the loops that wait for a scene step the world and also give the network
 * some real time. Worlds opened in the same test share a data folder, which is how a download
 * outlives the world that made it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "app/common/IdlePlayer.h"
#include "app/common/LevelRun.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/WorldBootstrap.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentBundle.h"
#include "engine/services/delivery/ContentBundler.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "engine/services/delivery/ContentServer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/delivery/DownloadManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/ui/UIDownloadingPanel.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::testing::TempFolder;

// The shipped content as a player's device holds it: the remote levels' files are only in the
// bundles the server offers.
class ContentDeliveryRunTest : public ::testing::Test {
 protected:
  // The bundles are built from the full copy first, and only then are files removed. What to
  // remove is read from the unpacked bundles themselves, so the device lacks exactly what the
  // server can supply.
  ContentDeliveryRunTest() {
    GameManager::Reset();
    std::filesystem::copy(DUSTLINE_CONTENT_ROOT, device.Path(), std::filesystem::copy_options::recursive);
    engine::ContentErrors errors;
    EXPECT_TRUE(engine::ContentBundler::Bundle(device.Path(), Shipped, served.Path(), bundled, errors)) << errors.ToString();
    for (const auto& [key, entry] : bundled.catalog.Keys()) {
      for (const engine::ContentCatalog::Bundle& bundle : entry.bundles) {
        std::string bytes = served.Read(bundle.name);
        engine::ContentBundle::Files files;
        std::string problem;
        EXPECT_TRUE(engine::ContentBundle::Unpack(bytes, files, problem)) << problem;
        for (const auto& [path, text] : files) std::filesystem::remove(device.Path() / path);
      }
    }
  }
  ~ContentDeliveryRunTest() override { GameManager::Reset(); }

  // An empty address means that the world has no content server.
  app::WorldBootstrap Open(const std::string& contentServer) {
    return app::WorldBootstrap({device.Path(), data.Path(), 1, contentServer});
  }

  // The scenes that stay on the device. desert_2 and desert_3 are not listed, so they go into the
  // catalog as remote.
  static inline const std::vector<std::string> Shipped = {"boot", "menu", "shop", "inventory", "tutorial", "desert_1", "arena"};

  TempFolder device;
  TempFolder served;
  // Holds the save and the download cache, so a second world opened on it finds what the first one
  // fetched.
  TempFolder data;
  engine::ContentBundler::Result bundled;
};

TEST_F(ContentDeliveryRunTest, Desert2IsRemoteAndCannotOpenWithoutItsBundle) {
  ASSERT_TRUE(bundled.catalog.Contains("desert_2"));
  EXPECT_FALSE(bundled.catalog.Contains("desert_1"));
  engine::LogCapture log;
  // With no server and a cache that is still empty, the scene's files can come from nowhere.
  app::WorldBootstrap bootstrap = Open("");
  EXPECT_FALSE(bootstrap.OpenScene(*bootstrap.FindScene("desert_2"), app::LevelRun::FrameSeconds));
}

TEST_F(ContentDeliveryRunTest, ASeededDesert1RunDownloadsDesert2InTheBackgroundThenDesert2PlaysFromTheCache) {
  engine::ContentServer server(served.Path());
  ASSERT_TRUE(server.Start());
  {
    // This scope destroys the first world before the server stops, so the second run below has
    // only the cache on disk to draw on.
    engine::LogCapture log;
    app::WorldBootstrap bootstrap = Open(server.Url());
    app::ScriptedPlayer player;
    const app::LevelRunReport report = app::LevelRun::Play(bootstrap, *bootstrap.FindScene("desert_1"), 30.0f, player);
    ASSERT_TRUE(report.loaded);
    EXPECT_TRUE(log.Contains("Trying to download : desert_2"));
    EXPECT_TRUE(log.Contains("Started to download : desert_2"));
    EXPECT_TRUE(log.Contains("desert_2 loaded successfully.")) << "the download finished during the run";
    // Zero bytes left to fetch: the whole level is already in the cache.
    EXPECT_EQ(bootstrap.Delivery().DownloadSize("desert_2"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(data.Path() / "content-cache" / "bundles")) << "the cache is in the data folder";
  }
  server.Stop();
  GameManager::Reset();

  // A new capture, so the check for a started download looks at the second run and is not met by
  // lines of the first.
  engine::LogCapture log;
  app::WorldBootstrap bootstrap = Open(server.Url());  // the server is gone: the cache alone serves
  app::ScriptedPlayer player;
  const app::LevelRunReport report = app::LevelRun::Play(bootstrap, *bootstrap.FindScene("desert_2"), 10.0f, player);
  EXPECT_TRUE(report.loaded) << report.Summary();
  EXPECT_GT(report.frames, 0);
  // Only desert_2 itself must come from the cache: the background fetch of the level after it may
  // begin, depending on how much real time the run takes, and fails against the stopped server.
  EXPECT_FALSE(log.Contains("Started to download : desert_2"));
  EXPECT_EQ(bootstrap.Scenes().ActiveSceneName(), "Desert 2");
}

TEST_F(ContentDeliveryRunTest, OpeningARemoteSceneDirectlyDownloadsItFirstWithTheSameChecks) {
  engine::ContentServer server(served.Path());
  ASSERT_TRUE(server.Start());
  const std::string bundle = bundled.catalog.Keys().at("desert_3").bundles.front().name;
  // The fault hits one request for this one bundle, so the first download arrives damaged and the
  // next one intact. Without the limit of one request the retry would be damaged as well and the
  // scene could not open.
  server.SetFaults({.corrupt = true, .requests = 1, .onlyFile = bundle});
  engine::LogCapture log;
  app::WorldBootstrap bootstrap = Open(server.Url());
  // The tampered bundle fails its digest and is fetched again.
  ASSERT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("desert_3"), app::LevelRun::FrameSeconds));
  EXPECT_TRUE(log.Contains("does not match its digest"));
  EXPECT_EQ(bootstrap.Scenes().ActiveSceneName(), "Desert 3");
  // Covers the retry as well as the first attempt: every request the server saw must carry the
  // same two headers.
  for (const engine::ContentServer::Seen& request : server.Requests()) {
    EXPECT_EQ(request.userAgent, "DefaultBrowser") << request.path;
    EXPECT_EQ(request.cookie, "FnesiVmxbop") << request.path;
  }
  for (const engine::LogLine& line : log.Lines()) {
    EXPECT_EQ(line.message.find("FnesiVmxbop"), std::string::npos) << "the cookie is never logged";
  }
}

TEST_F(ContentDeliveryRunTest, BootReachesTheMenuEvenWhenTheCatalogRefreshFails) {
  for (const bool withServer : {false, true}) {
    SCOPED_TRACE(withServer ? "a content server that is down" : "no content server");
    engine::ContentServer server(served.Path());
    ASSERT_TRUE(server.Start());
    // The address is taken while the server runs and the server is stopped right after, which
    // leaves a well-formed address where nothing answers.
    const std::string url = withServer ? server.Url() : "";
    server.Stop();
    engine::LogCapture log;
    app::WorldBootstrap bootstrap = Open(url);
    ASSERT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("boot"), app::LevelRun::FrameSeconds));
    engine::World& world = bootstrap.World();
    bool sawChecking = false;
    // The cap makes a boot that gets stuck fail the checks below instead of hanging the test.
    for (int frame = 0; frame < 20000 && bootstrap.Scenes().ActiveSceneName() != "Menu"; ++frame) {
      world.Step(app::LevelRun::FrameSeconds);
      // Frames are stepped without waiting for the clock, so without this pause the cap could run
      // out before the network has had time to answer.
      bootstrap.Delivery().WaitForNetwork(std::chrono::milliseconds(1));
      // The boot screen's objects are of interest only while that scene is active; the step above
      // may just have left it.
      if (bootstrap.Scenes().ActiveSceneName() != "Boot") continue;
      for (const auto& object : world.Objects()) {
        if (const engine::Image* image = object->GetComponent<engine::Image>(); image && object->Name() == "Progress Fill") {
          EXPECT_GE(image->FillAmount(), 0.0f);
          EXPECT_LE(image->FillAmount(), 1.0f);
        }
        if (const engine::Text* text = object->GetComponent<engine::Text>()) {
          // Remembered across frames, because the message is on the screen for only part of the
          // boot.
          sawChecking = sawChecking || text->Value() == "Checking changes on the server...";
        }
      }
    }
    EXPECT_EQ(bootstrap.Scenes().ActiveSceneName(), "Menu");
    EXPECT_TRUE(sawChecking);
    // Having no server counts as being up to date, while a server that does not answer leaves the
    // catalog not updated. The menu has to open in both cases.
    EXPECT_EQ(DownloadManager::Instance()->CatalogUpdated(), !withServer);
  }
}

}  // namespace

namespace {

// A new player's next level after the first is remote: the menu's START asks for its files, the
// player accepts, the download runs behind the progress panel, and START then opens the level.
TEST_F(ContentDeliveryRunTest, TheMenuAsksForAMissingLevelAndOpensItOnceThePlayerHasDownloadedIt) {
  engine::ContentServer server(served.Path());
  ASSERT_TRUE(server.Start());
  SaveData save;
  save.LevelData.CurrentLevelIndex = 3;  // desert_2
  data.Write("SaveData.dat", save.ToJson());
  engine::LogCapture log;
  app::WorldBootstrap bootstrap = Open(server.Url());
  ASSERT_TRUE(bootstrap.OpenScene(*bootstrap.FindScene("boot"), app::LevelRun::FrameSeconds));
  engine::World& world = bootstrap.World();
  // Throws when nothing matches, because the callers use the reference at once. The exception
  // fails the test and gives the missing name.
  const auto named = [&world](std::string_view name) -> engine::GameObject& {
    for (const auto& object : world.Objects()) {
      if (object->Name() == name) return *object;
    }
    throw std::runtime_error("no object " + std::string(name));
  };
  // Compares by key ("desert_2") and not by display name ("Desert 2"). With no active scene it
  // gives an empty string, so the loop below simply goes on.
  const auto scene = [&bootstrap] {
    const engine::SceneBuildEntry* active = bootstrap.Scenes().ActiveScene();
    return active ? active->key : std::string();
  };
  app::ScriptedPlayer player;
  std::string request;
  bool sawProgress = false;
  for (int frame = 0; frame < 20000 && scene() != "desert_2"; ++frame) {
    // The player acts first, then the world steps and the network gets its turn, so the panel is
    // looked at in the state this frame left it in.
    player.BeforeFrame(world, app::LevelRun::FrameSeconds);
    world.Step(app::LevelRun::FrameSeconds);
    bootstrap.Delivery().WaitForNetwork(std::chrono::milliseconds(1));
    const UIDownloadingPanel* panel = world.FindObjectOfType<UIDownloadingPanel>();
    if (!panel) continue;
    // The text is kept from the first frame with a pending request, so later changes to the panel
    // do not overwrite it.
    if (panel->PendingDownloadButton() && request.empty()) {
      request = named("Request Text").GetComponent<engine::Text>()->Value();
    }
    // The progress display is visible for only some of the frames, so one sighting is enough.
    sawProgress = sawProgress || named("Download Progress").ActiveInHierarchy();
  }
  EXPECT_EQ(scene(), "desert_2");
  EXPECT_TRUE(log.Contains("Level start failed!")) << "the first START found the files missing";
  // The start and the end are checked apart because the download size stands between them and
  // depends on the content.
  EXPECT_TRUE(request.starts_with(UIDownloadingPanel::RequestText)) << request;
  EXPECT_TRUE(request.ends_with("MB)")) << request;
  EXPECT_TRUE(sawProgress);
  EXPECT_FALSE(log.Contains("Can't load next level."));
}

}  // namespace
