/*
 * Exercises content delivery end to end over local HTTP: a world is opened on a server address,
 * the catalog is refreshed, the bundle behind "far" is downloaded into the cache and its scene is
 * loaded from there. The order matters, since without a catalog no key is known to be remote, and
 * loading does not fetch a bundle that is absent. Tests steer the outcome by setting server faults
 * or by editing the served and cached files. The cache folder outlives a world, so opening another
 * one acts as a restart of the game.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/delivery/Sha256.h"
#include "tests/support/DeliveryFixture.h"

namespace {

using namespace engine;
using engine::testing::DeliveryFixture;

class ContentDeliveryTest : public DeliveryFixture {
 protected:
  // Reads the fixture's own catalog, not the one delivery has fetched, so the expected name and
  // size are available even before a world is opened. It needs "far" to have at least one bundle.
  const ContentCatalog::Bundle& FarBundle() const { return bundled.catalog.Keys().at("far").bundles.front(); }

  // Downloads "far" over a fresh catalog; the operation's result.
  ContentOperationPtr DownloadFar() {
    // EXPECT is used because ASSERT cannot return from a function with a result. A failed refresh
    // is reported and the download is still tried, so callers check the returned status
    // themselves.
    EXPECT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
    ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
    Await(*download);
    return download;
  }

  // Neither refreshes nor downloads, so the result shows what can be loaded from the files already
  // at hand. The operation is finished on return but may have failed.
  ContentOperationPtr LoadFar() {
    ContentOperationPtr load = delivery->LoadSceneAsync("far");
    Await(*load);
    return load;
  }

  // The overload with an error code gives false instead of throwing when the path cannot be
  // examined. Only presence is tested, not the contents.
  bool FarIsCached() const {
    std::error_code error;
    return std::filesystem::exists(cache.Path() / "bundles" / FarBundle().name, error);
  }
};

TEST_F(ContentDeliveryTest, WithoutAServerEverythingIsLocal) {
  OpenWorld("");
  EXPECT_EQ(delivery->DownloadSize("far"), 0);
  // The status is read without waiting: with nothing to fetch, the operation must already be
  // complete when it is returned.
  EXPECT_EQ(delivery->DownloadDependenciesAsync("far")->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Failed) << "far's files are only in its bundle";
  EXPECT_EQ(server.Requests().size(), 0u);
}

TEST_F(ContentDeliveryTest, DownloadsWithRealProgressThenLoadsTheSceneFromTheCache) {
  OpenWorld(server.Url());
  // Installed before the first request, because the loop at the end expects both headers on every
  // request the server saw, those for the catalog included.
  delivery->SetWebRequestOverride([](WebRequest& request) {
    request.SetRequestHeader("User-Agent", "agent");
    request.SetRequestHeader("Cookie", "secret");
  });
  ContentOperationPtr check = delivery->CheckForCatalogUpdates();
  Await(*check);
  EXPECT_EQ(check->catalogNames, (std::vector<std::string>{"catalog"})) << "nothing is cached yet";
  ASSERT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
  EXPECT_EQ(delivery->DownloadSize("far"), FarBundle().size);
  EXPECT_EQ(delivery->DownloadSize("near"), 0) << "near ships with the game";

  // The delay between chunks stretches the download over many frames; otherwise it could finish
  // before any progress in between was sampled.
  server.SetFaults({.chunkDelayMilliseconds = 2});
  ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
  std::vector<float> seen;
  // The frame limit turns a stuck download into a failed assertion below instead of an endless
  // test.
  for (int frame = 0; frame < 20000 && !download->IsDone(); ++frame) {
    world->Step(1.0f / 60.0f);
    seen.push_back(download->Progress());
    delivery->WaitForNetwork(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(download->IsDone());
  ASSERT_EQ(download->Status(), OperationStatus::Succeeded) << download->Error();
  // Equal neighbours pass, so progress may pause but must not go backwards. At least four samples
  // must then lie strictly between 0.1 and 0.9, which a jump from 0 to 1 would not give.
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](float p) { return p > 0.1f && p < 0.9f; }), 3)
      << "progress moves through the download";
  EXPECT_EQ(download->Progress(), 1.0f);
  // The size counts what is still to be fetched, so it falls to 0 once the bundle is cached.
  EXPECT_EQ(delivery->DownloadSize("far"), 0);

  ContentOperationPtr load = LoadFar();
  ASSERT_EQ(load->Status(), OperationStatus::Succeeded) << load->Error();
  EXPECT_EQ(Scenes().ActiveSceneName(), "Far");
  for (const ContentServer::Seen& request : server.Requests()) {
    EXPECT_EQ(request.userAgent, "agent") << request.path;
    EXPECT_EQ(request.cookie, "secret") << request.path;
  }
}

TEST_F(ContentDeliveryTest, ADroppedConnectionResumesFromWhatArrived) {
  OpenWorld(server.Url());
  ASSERT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
  // Set after the refresh, so the one faulty request is the bundle's and not the catalog's.
  server.SetFaults({.dropAfterBytes = FarBundle().size / 2, .requests = 1});
  ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
  Await(*download);
  ASSERT_EQ(download->Status(), OperationStatus::Succeeded) << download->Error();
  const std::vector<ContentServer::Seen> requests = server.Requests();
  ASSERT_GE(requests.size(), 2u);
  // For a bundle of 1001 bytes the connection drops after 500, bytes 0 to 499, so the last request
  // must ask for "bytes=500-". Starting again from 0 would fail here.
  EXPECT_EQ(requests.back().range, "bytes=" + std::to_string(FarBundle().size / 2) + "-");
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Succeeded);
}

TEST_F(ContentDeliveryTest, ABundleThatFailsItsCheckIsRetriedAndNeverLoaded) {
  struct Case {
    const char* name;
    ContentServer::Faults faults;
    bool recovers;
    const char* problem;
  };
  const Case cases[] = {
      {"tampered once", {.corrupt = true, .requests = 1}, true, ""},
      {"tampered always", {.corrupt = true}, false, "does not match its digest"},
      {"refused", {.refuse = true}, false, "HTTP status 503"},
      {"dropped at once, always", {.dropAfterBytes = 0}, false, "gave up after 4 attempts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A bundle cached by an earlier case would leave nothing to download, and the faults would
    // never be met.
    std::filesystem::remove_all(cache.Path());
    OpenWorld(server.Url());
    ASSERT_EQ(Refreshed()->Status(), OperationStatus::Succeeded);
    server.SetFaults(c.faults);
    LogCapture log;
    ContentOperationPtr download = delivery->DownloadDependenciesAsync("far");
    Await(*download);
    // The server works again before the load, so a failing load comes from the bundle's absence
    // from the cache, not from the fault.
    server.SetFaults({});
    EXPECT_EQ(download->Status(), c.recovers ? OperationStatus::Succeeded : OperationStatus::Failed);
    EXPECT_NE(download->Error().find(c.problem), std::string::npos) << download->Error();
    EXPECT_EQ(FarIsCached(), c.recovers);
    EXPECT_EQ(LoadFar()->Status(), c.recovers ? OperationStatus::Succeeded : OperationStatus::Failed);
    EXPECT_EQ(Scenes().ActiveSceneName(), c.recovers ? "Far" : "");
  }
}

TEST_F(ContentDeliveryTest, ATruncatedBundleOnTheServerIsRejected) {
  const std::filesystem::path file = served.Path() / FarBundle().name;
  // The file loses its last 100 bytes while the catalog still states the full size, so the two
  // disagree although the transfer itself completes.
  std::filesystem::resize_file(file, static_cast<std::uintmax_t>(FarBundle().size - 100));
  OpenWorld(server.Url());
  const ContentOperationPtr download = DownloadFar();
  EXPECT_EQ(download->Status(), OperationStatus::Failed);
  EXPECT_NE(download->Error().find("the catalog says " + std::to_string(FarBundle().size)), std::string::npos)
      << download->Error();
  EXPECT_FALSE(FarIsCached());
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Failed);
}

TEST_F(ContentDeliveryTest, TheServerAnswersARangeFromPastTheEndAsUnsatisfiable) {
  const std::int64_t size = FarBundle().size;
  // A plain client talks to the test server directly, without delivery, to pin down the range
  // answers that resuming depends on.
  httplib::Client client("127.0.0.1", server.Port());
  struct Case {
    std::int64_t first;
    int status;
  };
  // For a size of 1000 the last byte is number 999: starting at 1100 or 1000 gives 416, starting
  // at 999 gives 206 with one byte, and starting at 0 gives 206 with all 1000.
  for (const Case& c : {Case{size + 100, 416}, Case{size, 416}, Case{size - 1, 206}, Case{0, 206}}) {
    const httplib::Result answer =
        client.Get("/" + FarBundle().name, {{"Range", "bytes=" + std::to_string(c.first) + "-"}});
    ASSERT_TRUE(answer) << "from byte " << c.first;
    EXPECT_EQ(answer->status, c.status) << "from byte " << c.first;
    if (c.status == 416) {
      // An unsatisfiable range still tells the client the full size.
      EXPECT_EQ(answer->get_header_value("Content-Range"), "bytes */" + std::to_string(size));
    } else {
      EXPECT_EQ(static_cast<std::int64_t>(answer->body.size()), size - c.first);
    }
  }
}

TEST_F(ContentDeliveryTest, AServerThatIsDownFailsWithTheReason) {
  OpenWorld(server.Url());
  // Stopped before any request is made, so the refresh already fails on catalog.hash and the error
  // carries the connection problem.
  server.Stop();
  const ContentOperationPtr update = Refreshed();
  EXPECT_EQ(update->Status(), OperationStatus::Failed);
  EXPECT_NE(update->Error().find("catalog.hash"), std::string::npos) << update->Error();
  EXPECT_NE(update->Error().find("connect"), std::string::npos) << update->Error();
  EXPECT_EQ(delivery->DownloadSize("far"), 0) << "without a catalog no key is known to be remote";
}

TEST_F(ContentDeliveryTest, ACatalogNamingPathsOutsideTheCacheIsRefusedAndTheOldOneStays) {
  OpenWorld(server.Url());
  // Puts a good catalog and its bundle into the cache first; they are what must survive the
  // refused update.
  ASSERT_EQ(DownloadFar()->Status(), OperationStatus::Succeeded);
  std::string catalog = bundled.catalog.ToJson();
  const std::string name = FarBundle().name;
  catalog.replace(catalog.find(name), name.size(), "../../escaped.bundle");
  std::ofstream(served.Path() / "catalog.json", std::ios::trunc) << catalog;
  // The hash is made to match the altered catalog, so the refusal comes from the bundle's name and
  // not from a digest mismatch. Each temporary stream closes at the end of its statement, so both
  // files are complete before the refresh.
  std::ofstream(served.Path() / "catalog.hash", std::ios::trunc) << Sha256::Of(catalog);

  LogCapture log;
  const ContentOperationPtr update = Refreshed();
  EXPECT_EQ(update->Status(), OperationStatus::Failed);
  EXPECT_NE(update->Error().find("keys.far.bundles[0].name"), std::string::npos) << update->Error();
  // Taken from the cache's "bundles" folder, the two steps up lead to the cache's parent, which is
  // where the file would have landed.
  EXPECT_FALSE(std::filesystem::exists(cache.Path().parent_path() / "escaped.bundle"));
  EXPECT_EQ(server.Requests().back().path, "catalog.json") << "nothing named by the refused catalog is fetched";
  EXPECT_TRUE(delivery->Catalog().Contains("far"));
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Succeeded) << "the catalog before stays in force";
}

TEST_F(ContentDeliveryTest, TheCacheServesAfterARestartAndIsPrunedOfWhatNoCatalogNames) {
  OpenWorld(server.Url());
  ASSERT_EQ(DownloadFar()->Status(), OperationStatus::Succeeded);
  // No catalog names this file. It is planted while the first world is open and must be gone after
  // the next one opens.
  std::ofstream(cache.Path() / "bundles" / "stale-0.bundle") << "old";
  world.reset();  // its idle connection would keep the server's stop waiting
  server.Stop();

  OpenWorld(server.Url());  // the game starts again, offline
  EXPECT_FALSE(std::filesystem::exists(cache.Path() / "bundles" / "stale-0.bundle"));
  // Zero with the server stopped means that both the catalog and the bundle were found in the
  // cache.
  EXPECT_EQ(delivery->DownloadSize("far"), 0);
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Succeeded);

  // A cached bundle damaged on the disk is not loaded, and is fetched afresh.
  std::ofstream(cache.Path() / "bundles" / FarBundle().name, std::ios::in | std::ios::out | std::ios::binary)
      .write("XXXX", 4);
  LogCapture log;
  // Opening for both input and output kept the file's length and changed only its first four
  // bytes, so a size check alone would not notice the damage.
  const ContentOperationPtr damaged = LoadFar();
  EXPECT_EQ(damaged->Status(), OperationStatus::Failed);
  EXPECT_NE(damaged->Error().find("no longer matches its digest"), std::string::npos) << damaged->Error();
  // After the failed load the damaged copy no longer counts as cached: the whole bundle is due for
  // download again.
  EXPECT_EQ(delivery->DownloadSize("far"), FarBundle().size);
}

// Python's http.server as a child of the test, stopped by its process id.
class StaticServer {
 public:
  // Starts the child and blocks until it prints its first line, which carries the port. If the
  // pipe, the fork or the start fails, the port stays 0, and callers must check for that.
  explicit StaticServer(const std::filesystem::path& folder) {
    int out[2];
    if (pipe(out) != 0) return;
    _pid = fork();
    if (_pid == 0) {
      // Both streams go into the pipe, so the parent can read the startup line whichever of them
      // carries it.
      dup2(out[1], STDOUT_FILENO);
      dup2(out[1], STDERR_FILENO);
      close(out[0]);
      // Port 0 lets the system pick a free port, which is then known only from the child's output.
      // The -u flag turns off buffering; without it the line could sit in the child while the
      // parent waits.
      execlp("python3", "python3", "-u", "-m", "http.server", "--bind", "127.0.0.1", "0", "--directory",
             folder.c_str(), static_cast<char*>(nullptr));
      // Reached only when python3 could not be started. _exit skips the exit handlers and stream
      // buffers copied from the parent, which must not run or be flushed twice.
      _exit(127);
    }
    // While the parent held its own write end, the read below would never see the end of the pipe
    // if the child died silently.
    close(out[1]);
    _output = fdopen(out[0], "r");
    char line[256] = {};
    if (_pid > 0 && _output && std::fgets(line, sizeof line, _output)) {
      // From "Serving HTTP on", an address and "port 8123", the starred field skips the address
      // and 8123 is stored. A line of another form leaves the port at 0.
      std::sscanf(line, "Serving HTTP on %*s port %d", &_port);
    }
  }
  ~StaticServer() {
    // The check matters beyond tidiness: after a failed fork the id is -1, and kill with -1 would
    // signal every process it is allowed to reach. Waiting afterwards reaps the child.
    if (_pid > 0) {
      kill(_pid, SIGTERM);
      waitpid(_pid, nullptr, 0);
    }
    if (_output) std::fclose(_output);
  }
  int Port() const { return _port; }

 private:
  pid_t _pid = -1;
  // Held open for the child's whole life, because the child goes on writing its request log there;
  // it is closed only after the child has ended.
  FILE* _output = nullptr;
  int _port = 0;
};

TEST_F(ContentDeliveryTest, AStandardStaticServerServesTheSameFolder) {
  // A machine without Python skips this test instead of failing it.
  if (std::system("python3 -c 'import http.server' >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "python3 with http.server is not installed: the static server check is skipped";
  }
  // With the fixture's own server stopped, whatever arrives must come from the Python one.
  server.Stop();
  const StaticServer python(served.Path());
  ASSERT_GT(python.Port(), 0);
  OpenWorld("http://127.0.0.1:" + std::to_string(python.Port()) + "/");
  const ContentOperationPtr download = DownloadFar();
  EXPECT_EQ(download->Status(), OperationStatus::Succeeded) << download->Error();
  EXPECT_EQ(LoadFar()->Status(), OperationStatus::Succeeded);
}

}  // namespace
