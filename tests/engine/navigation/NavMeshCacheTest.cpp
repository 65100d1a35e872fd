/*
 * Checks that a built navigation mesh is stored on disk and loaded again when the geometry and
 * settings are unchanged, and that damaged files or an unusable folder lead to a rebuild rather
 * than a failure. Each test works in its own temporary folder, and Load makes a new system for
 * each call, so the folder is what carries a mesh from one load to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/TestLevels.h"

namespace engine {
namespace {

using testing::Floor;
using testing::Level;
using testing::Wall;

std::vector<char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::vector<char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test's name keeps folders apart when tests run in parallel, and the removal clears what
    // an aborted run left, so the first load has to build.
    folder = std::filesystem::temp_directory_path() / ("dustline-navmesh-" + std::string(test->name()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A fresh system each time, as a level load in a new session would have.
  NavMeshLoadResult Load(const NavMeshSource& source, std::vector<Vector3>* corners = nullptr) {
    NavigationSystem navigation(folder);
    const NavMeshLoadResult result = navigation.LoadMesh(source, settings);
    if (corners) {
      NavMeshPath path;
      // The straight line between these points is blocked by the wall, so the corners depend on
      // the mesh and can be compared in its place.
      navigation.CalculatePath({0.5f, 0.0f, -5.0f}, {0.5f, 0.0f, 5.0f}, NavMeshAreas::AllAreas, path);
      *corners = path.Corners();
    }
    return result;
  }

  // The key covers the current settings too, so the path has to be asked for before a test changes
  // them.
  std::filesystem::path CacheFile(const NavMeshSource& source) const {
    return NavMeshCache(folder).FilePath(NavMeshCache::Key(source, settings));
  }

  std::filesystem::path folder;
  NavigationSettings settings;
  NavMeshSource level = Level("wall", {Floor(20.0f), Wall(0.0f, 0.0f, 4.0f, 0.25f)});
};

TEST_F(NavMeshCacheTest, UnchangedGeometryLoadsFromTheCacheAndChangedGeometryRebuilds) {
  std::vector<Vector3> built;
  std::vector<Vector3> cached;
  EXPECT_EQ(Load(level, &built), NavMeshLoadResult::Built);
  EXPECT_TRUE(std::filesystem::exists(CacheFile(level)));
  EXPECT_EQ(Load(level, &cached), NavMeshLoadResult::LoadedFromCache);
  EXPECT_EQ(cached, built);

  NavMeshSource moved = level;
  moved.boxes[1].center.x += 0.5f;
  EXPECT_EQ(Load(moved), NavMeshLoadResult::Built);
  // The file for this level is still in the folder; the new radius changes the key and so misses
  // it.
  settings.agentRadius = 0.5f;
  EXPECT_EQ(Load(level), NavMeshLoadResult::Built);
}

TEST_F(NavMeshCacheTest, DamagedFileIsDiscardedWithALogLineAndRebuilt) {
  struct Case {
    const char* name;
    std::function<void(std::vector<char>&)> damage;
    const char* fault;
  };
  // A shortened file must be reported as truncated, not as a checksum mismatch, so the length has
  // to be judged first.
  const Case cases[] = {
      {"payload byte flipped", [](std::vector<char>& b) { b[b.size() / 2] ^= 0x10; }, "checksum"},
      {"truncated", [](std::vector<char>& b) { b.resize(b.size() - 100); }, "truncated"},
      {"cut inside the header", [](std::vector<char>& b) { b.resize(20); }, "shorter than its header"},
      {"empty", [](std::vector<char>& b) { b.clear(); }, "shorter than its header"},
      {"magic overwritten", [](std::vector<char>& b) { b[0] = 'X'; }, "not a navigation mesh"},
      {"format version changed", [](std::vector<char>& b) { b[8] = 99; }, "another format version"},
  };
  std::vector<Vector3> expected;
  ASSERT_EQ(Load(level, &expected), NavMeshLoadResult::Built);
  const std::filesystem::path file = CacheFile(level);
  const std::vector<char> good = ReadBytes(file);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Damage starts from the good bytes each time, so faults do not add up.
    std::vector<char> bytes = good;
    c.damage(bytes);
    WriteBytes(file, bytes);

    LogCapture log;
    std::vector<Vector3> corners;
    EXPECT_EQ(Load(level, &corners), NavMeshLoadResult::Built);
    EXPECT_EQ(corners, expected);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].message.find(file.string()), std::string::npos) << log.Lines()[0].message;
    EXPECT_NE(log.Lines()[0].message.find(c.fault), std::string::npos) << log.Lines()[0].message;
    // The rebuilt mesh replaced the damaged file.
    EXPECT_EQ(Load(level), NavMeshLoadResult::LoadedFromCache);
  }
}

TEST_F(NavMeshCacheTest, TileDataWhoseHeaderDisagreesWithItsSizeIsRefused) {
  // Detour itself trusts a tile's counts; a checksum-valid file from a faulty writer must not reach it.
  const auto mesh = NavMesh::Build(level, settings);
  ASSERT_NE(mesh, nullptr);
  std::vector<std::uint8_t> data(mesh->TileData().begin(), mesh->TileData().end());
  // The untouched bytes are accepted first, so the refusals below come from the cut alone.
  EXPECT_NE(NavMesh::FromTileData(data, settings), nullptr);
  data.resize(data.size() - 4);
  EXPECT_EQ(NavMesh::FromTileData(data, settings), nullptr);
  // Ten bytes cannot even hold Detour's tile header, so no field of it may be read.
  data.resize(10);
  EXPECT_EQ(NavMesh::FromTileData(data, settings), nullptr);
}

TEST_F(NavMeshCacheTest, UnwritableFolderStillGivesAMesh) {
  // SetUp removes the folder without making it again, so its path is free for a plain file.
  WriteBytes(folder, {'x'});  // a file where the folder should be
  LogCapture log;
  EXPECT_EQ(Load(level), NavMeshLoadResult::Built);
  EXPECT_TRUE(log.Contains("uncached"));
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace engine
