// Content delivery: a 50 MB bundle downloaded from the loopback content server into the cache
// (transfer, digest check and the move into the cache), the digest check alone, and desert_2's
// scene prepared from its downloaded bundle against the same scene from loose files.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentBundle.h"
#include "engine/services/delivery/ContentBundler.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "engine/services/delivery/ContentServer.h"
#include "engine/services/delivery/DeliveryCache.h"
#include "engine/services/delivery/Sha256.h"
#include "game/GameTypes.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// 50 * 1,048,576 = 52,428,800 bytes.
constexpr std::size_t BigBundleBytes = 50u << 20;

// Returns an empty folder, clearing what an earlier run left. The process id keeps concurrent runs
// apart; within one process a second call with the same name wipes the first folder, so names in
// use together must differ.
fs::path Fresh(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("dustline-bench-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

void Write(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

// A served folder with one remote key whose bundle holds 50 MB of incompressible bytes.
struct BigContent {
  fs::path content = Fresh("content");
  fs::path served = Fresh("served");
  fs::path cache = Fresh("cache");
  ContentCatalog::Bundle bundle;

  BigContent() {
    std::string padding(BigBundleBytes, '\0');
    // The fixed seed gives the same text in each run. Letters alone need no escaping, so the
    // padding can go straight into a JSON string.
    std::mt19937_64 random(7);
    for (char& c : padding) c = static_cast<char>('a' + random() % 26);
    Write(content / "project.json", R"({"layers": [{"index": 0, "name": "Default"}],
      "scenes": [{"buildIndex": 0, "key": "big", "name": "Big", "path": "scenes/big.json"}]})");
    // The scene only names the template; the padding sits in the template's name and reaches the
    // bundle through this reference.
    Write(content / "scenes/big.json", R"({"objects": [{"template": "templates/big.json", "name": "Big"}]})");
    Write(content / "templates/big.json", "{\"name\": \"" + padding + "\"}");
    ContentBundler::Result result;
    ContentErrors errors;
    ContentBundler::Bundle(content, {}, served, result, errors);
    bundle = result.catalog.Keys().at("big").bundles.front();
  }
  ~BigContent() {
    for (const fs::path& folder : {content, served, cache}) fs::remove_all(folder);
  }
};

void BM_DownloadBundle50MB(benchmark::State& state) {
  // Declared first and so destroyed last: the server and the world are gone before their folders
  // are removed.
  const BigContent big;
  ContentServer server(big.served);
  server.Start();
  // Stays empty, because the scene is only downloaded here and never prepared.
  TypeRegistry registry;
  ProjectSettings settings;
  ContentErrors errors;
  // Has to come before the database, which is given the layers read here.
  ProjectSettingsLoader::Load(big.content / "project.json", settings, errors);
  AssetDatabase assets(registry, big.content, settings.layers);
  World world;
  SceneManager& scenes = world.AddSystem<SceneManager>(world, assets, settings);
  DeliverySettings delivering;
  delivering.contentServer = server.Url();
  ContentDelivery& delivery = world.AddSystem<ContentDelivery>(delivering, big.cache, assets, scenes);
  // Nothing steps the world in this benchmark, so the loop calls WaitForNetwork between its checks
  // until the operation is done.
  const auto wait = [&](const ContentOperationPtr& operation) {
    while (!operation->IsDone()) delivery.WaitForNetwork(std::chrono::milliseconds(1));
  };
  // Fetched once and outside the timing, before the first download asks for "big".
  wait(delivery.UpdateCatalogs());
  for (auto _ : state) {
    state.PauseTiming();
    // Empties the cache of the last download, without which later iterations would find the bundle
    // already there and transfer nothing. The rest of the cache folder stays.
    fs::remove_all(big.cache / "bundles");
    state.ResumeTiming();
    const ContentOperationPtr download = delivery.DownloadDependenciesAsync("big");
    wait(download);
    if (download->Status() != OperationStatus::Succeeded) state.SkipWithError(download->Error().c_str());
  }
  // Counts the size of the bundle as the catalog gives it, not BigBundleBytes.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * big.bundle.size);
}
// Real time is used because much of a download is spent waiting, which CPU time would leave out.
BENCHMARK(BM_DownloadBundle50MB)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the client spends on checking the digest of a finished 50 MB download (read from the disk).
void BM_DigestCheck50MB(benchmark::State& state) {
  const BigContent big;
  // Read straight from the served folder, so neither the server nor the cache takes part.
  const fs::path file = big.served / big.bundle.name;
  for (auto _ : state) benchmark::DoNotOptimize(Sha256::OfFile(file));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * big.bundle.size);
}
BENCHMARK(BM_DigestCheck50MB)->Unit(benchmark::kMillisecond);

// desert_2 from the game's content: prepared from its loose files, or from its cached bundle
// (digest check, unpacking and mounting included), each time with a fresh asset database.
struct Desert2 {
  // The game's own content and not a copy, which is why the destructor removes only `served`.
  fs::path root = DUSTLINE_CONTENT_ROOT;
  fs::path served = Fresh("desert-served");
  TypeRegistry registry;
  ProjectSettings settings;
  ContentCatalog::Bundle bundle;

  Desert2() {
    // Unlike in the download benchmark, this scene is prepared, so its component types have to be
    // known.
    RegisterEngineTypes(registry);
    RegisterGameTypes(registry);
    ContentErrors errors;
    ProjectSettingsLoader::Load(root / "project.json", settings, errors);
    ContentBundler::Result result;
    // The listed keys leave out desert_2, whose bundle is looked up below; BigContent passes an
    // empty list and looks up its only key.
    ContentBundler::Bundle(root, {"boot", "menu", "shop", "inventory", "tutorial", "desert_1", "arena"}, served,
                           result, errors);
    bundle = result.catalog.Keys().at("desert_2").bundles.front();
    // The bundler puts the bundle directly in `served`, while the cache is read from a "bundles"
    // folder. The copy lets BM_SceneFromBundle open `served` as a cache without downloading
    // anything.
    fs::create_directories(served / "bundles");
    fs::copy_file(served / bundle.name, served / "bundles" / bundle.name, fs::copy_options::overwrite_existing);
  }
  ~Desert2() { fs::remove_all(served); }
};

void BM_SceneFromLooseFiles(benchmark::State& state) {
  Desert2 desert;
  for (auto _ : state) {
    // Made inside the loop so that no iteration profits from what an earlier one read. Its setup
    // and teardown count in both scene benchmarks, which keeps them comparable.
    AssetDatabase assets(desert.registry, desert.root, desert.settings.layers);
    ContentErrors errors;
    benchmark::DoNotOptimize(assets.PrepareScene("scenes/desert_2.json", errors));
  }
}
BENCHMARK(BM_SceneFromLooseFiles)->Unit(benchmark::kMicrosecond);

void BM_SceneFromBundle(benchmark::State& state) {
  Desert2 desert;
  const DeliveryCache cache(desert.served);
  for (auto _ : state) {
    AssetDatabase assets(desert.registry, desert.root, desert.settings.layers);
    ContentBundle::Files files;
    std::string problem;
    if (!cache.ReadBundle(desert.bundle, files, problem)) state.SkipWithError(problem.c_str());
    // Mounting has to come before PrepareScene: the database has the same root as in
    // BM_SceneFromLooseFiles, so without the mounts the scene would be prepared just as it is
    // there. The texts are moved, and `files` is not used again.
    for (auto& [path, text] : files) assets.MountFile(path, std::move(text));
    ContentErrors errors;
    benchmark::DoNotOptimize(assets.PrepareScene("scenes/desert_2.json", errors));
  }
}
BENCHMARK(BM_SceneFromBundle)->Unit(benchmark::kMicrosecond);

}  // namespace
