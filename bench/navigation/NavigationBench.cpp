// Navigation mesh build and path queries on a 100 x 100 m level with 30 box obstacles, the size of
// our largest arenas.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavigationSystem.h"

namespace {

using namespace engine;

// The fixed seed gives every call the same level, so the build and the cached load work on
// identical geometry. BM_NavPath draws its end points from the random sequence as this function
// leaves it, so changing the number of draws here also changes its queries.
NavMeshSource ArenaLevel() {
  Random::InitState(20240611);
  NavMeshSource source;
  source.name = "bench arena";
  // Centre and half extents: the floor spans -50 to 50 m on x and z, and its top lies at -0.5 +
  // 0.5 = 0.
  source.boxes.push_back({{0.0f, -0.5f, 0.0f}, {50.0f, 0.5f, 50.0f}});
  for (int i = 0; i < 30; ++i) {
    const Vector3 half(Random::Range(0.5f, 3.0f), Random::Range(0.5f, 1.5f), Random::Range(0.5f, 3.0f));
    // A centre at half.y rests the box on the floor. The largest footprint has a half diagonal of
    // about 4.24 m, so at 42 m a turned box still ends before the floor's edge at 50 m.
    const Vector3 centre(Random::Range(-42.0f, 42.0f), half.y, Random::Range(-42.0f, 42.0f));
    source.boxes.push_back({centre, half, Euler(0.0f, Random::Range(0.0f, 90.0f), 0.0f)});
  }
  return source;
}

void BM_NavBuild(benchmark::State& state) {
  const NavMeshSource source = ArenaLevel();
  const NavigationSettings settings;
  int polygons = 0;
  for (auto _ : state) {
    auto mesh = NavMesh::Build(source, settings);
    // A failed build counts as 0 polygons. The counter reports the last iteration only.
    polygons = mesh ? mesh->PolygonCount() : 0;
    benchmark::DoNotOptimize(mesh);
  }
  state.counters["polygons"] = polygons;
}

// What a level load pays instead of BM_NavBuild when the geometry is unchanged.
void BM_NavLoadCached(benchmark::State& state) {
  const NavMeshSource source = ArenaLevel();
  const NavigationSettings settings;
  const NavMeshCache cache(std::filesystem::temp_directory_path() / "dustline-bench-navmesh");
  const std::uint64_t key = NavMeshCache::Key(source, settings);
  // The entry has to be saved under this key before the loop, so that the timing covers loading
  // alone.
  cache.Save(key, *NavMesh::Build(source, settings));
  for (auto _ : state) {
    auto mesh = cache.Load(key, settings);
    benchmark::DoNotOptimize(mesh);
  }
  std::filesystem::remove_all(cache.Folder());
}

// Paths from the west edge to the east edge, so each crosses the whole level among the obstacles.
void BM_NavPath(benchmark::State& state) {
  NavigationSystem navigation;
  navigation.SetMesh(NavMesh::Build(ArenaLevel(), NavigationSettings{}));
  struct Query {
    Vector3 from;
    Vector3 to;
  };
  std::vector<Query> queries;
  for (int i = 0; i < 256; ++i) {
    queries.push_back({{Random::Range(-47.0f, -40.0f), 0.0f, Random::Range(-47.0f, 47.0f)},
                       {Random::Range(40.0f, 47.0f), 0.0f, Random::Range(-47.0f, 47.0f)}});
  }

  NavMeshPath path;
  std::size_t next = 0;
  double complete = 0.0;
  double corners = 0.0;
  // One untimed pass over the queries lets buffers grow before the allocation count is taken.
  for (const Query& query : queries) navigation.CalculatePath(query.from, query.to, NavMeshAreas::AllAreas, path);
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    // The index wraps around, so iteration 256 uses query 0 again.
    const Query& query = queries[next++ % queries.size()];
    navigation.CalculatePath(query.from, query.to, NavMeshAreas::AllAreas, path);
    // Summed as 1 or 0, so the counter becomes the share of queries with a complete path.
    complete += path.Status() == NavMeshPathStatus::Complete ? 1.0 : 0.0;
    corners += static_cast<double>(path.Corners().size());
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_query"] = static_cast<double>(bench::AllocationCount() - allocationsBefore) / iterations;
  state.counters["complete"] = complete / iterations;
  state.counters["corners"] = corners / iterations;
}

}  // namespace

BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NavLoadCached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavPath)->Unit(benchmark::kMicrosecond);
