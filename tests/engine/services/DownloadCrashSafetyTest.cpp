// A download killed at any moment: a child process downloads the remote scene's bundle from the
// test's loopback server through the game's own path and is killed with SIGKILL at a random
// moment while the bundle arrives, about a hundred times. After each kill the cache may hold a
// partial download, but never a bundle that fails its digest; and the next run downloads what is
// missing, resuming what arrived, and loads the scene from the cache.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/delivery/Sha256.h"
#include "tests/support/DeliveryFixture.h"

namespace {

using namespace engine;
using engine::testing::DeliveryFixture;

constexpr int Kills = 100;
// The served bundle is sent in 64 KiB pieces with a pause after each, so that it takes about
// MaxPauseMicroseconds to arrive and most kills land inside it.
constexpr std::size_t FarPadding = 256u << 10;
constexpr int PieceDelayMilliseconds = 1;
constexpr int MaxPauseMicroseconds = 12000;

class DownloadCrashSafetyTest : public DeliveryFixture {
 protected:
  void SetUp() override {
    Prepare(FarPadding);
    server.SetFaults({.chunkDelayMilliseconds = PieceDelayMilliseconds});
    // The catalog is in the cache before the first child, which only downloads the bundle.
    OpenWorld(server.Url());
    ASSERT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
  }

  // The child's whole life: the game's start over the cache, then the download of "far", telling
  // the parent once it has begun. It never returns into the test framework.
  [[noreturn]] void DownloadUntilKilled(int begun) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that died itself
    Log::SetSink([](LogLevel, std::string_view) {});
    OpenWorld(server.Url());
    const ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
    const char go = 1;
    if (::write(begun, &go, 1) != 1) ::_exit(4);
    while (!download->IsDone()) {
      world->Step(1.0f / 60.0f);
      delivery->WaitForNetwork(std::chrono::milliseconds(1));
    }
    ::_exit(download->Status() == OperationStatus::Succeeded ? 0 : 5);
  }

  // Starts the child, waits until its download has begun and kills it after `pause`. True when
  // the kill landed before the child was done.
  bool KillWhileDownloading(int pauseMicroseconds) {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      DownloadUntilKilled(pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    char begun = 0;
    EXPECT_EQ(::read(pipeEnds[0], &begun, 1), 1) << "the child did not begin its download";
    ::close(pipeEnds[0]);
    ::usleep(static_cast<useconds_t>(pauseMicroseconds));
    ::kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    EXPECT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << "the child failed: " << status;
    return killed;
  }

  // Every bundle in the cache is one the catalog names, whole and matching its digest.
  void ExpectOnlySoundBundles() const {
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(cache.Path() / "bundles", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      const std::string name = it->path().filename().string();
      const std::vector<ContentCatalog::Bundle> needed = bundled.catalog.BundlesFor("far");
      const auto listed = std::find_if(needed.begin(), needed.end(), [&](const auto& bundle) { return bundle.name == name; });
      ASSERT_NE(listed, needed.end()) << "the catalog does not name " << name;
      EXPECT_EQ(Sha256::OfFile(it->path()), listed->sha256) << name << " fails its digest";
    }
  }

  bool PartialDownloadLeft() const {
    std::error_code error;
    return !std::filesystem::is_empty(cache.Path() / "partial", error) && !error;
  }
};

TEST_F(DownloadCrashSafetyTest, AKilledDownloadNeverLeavesABadBundleAndTheNextRunFinishesIt) {
  std::mt19937 random(20261224);
  std::uniform_int_distribution<int> pause(0, MaxPauseMicroseconds);
  int midBundle = 0;
  int resumed = 0;
  for (int kill = 0; kill < Kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    midBundle += KillWhileDownloading(pause(random));
    if (HasFailure()) return;
    ExpectOnlySoundBundles();
    resumed += PartialDownloadLeft();

    // The next start finishes the download and loads the scene from what it cached.
    OpenWorld(server.Url());
    const ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
    Await(*download);
    ASSERT_EQ(download->Status(), OperationStatus::Succeeded) << download->Error();
    const ContentOperationPtr load = delivery->LoadSceneAsync("far");
    Await(*load);
    ASSERT_EQ(load->Status(), OperationStatus::Succeeded) << load->Error();
    ExpectOnlySoundBundles();
    if (HasFailure()) return;

    // Without its bundles the next child downloads them again.
    delivery = nullptr;
    world.reset();
    std::filesystem::remove_all(cache.Path() / "bundles");
  }
  // The kills fell inside downloads, and some left a partial file that the next run resumed.
  EXPECT_GT(midBundle, Kills / 2);
  EXPECT_GT(resumed, 0);
  std::cout << Kills << " kills, " << midBundle << " before the download was done, " << resumed
            << " left a partial download\n";
}

}  // namespace
