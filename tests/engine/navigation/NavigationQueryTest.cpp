#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "tests/engine/navigation/TestLevels.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

using testing::Floor;
using testing::Level;
using testing::Wall;

constexpr std::uint32_t All = NavMeshAreas::AllAreas;

float DistanceXZ(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationQueryTest : public ::testing::Test {
 protected:
  NavigationSystem& Load(const NavMeshSource& source) {
    EXPECT_EQ(navigation.LoadMesh(source, settings), NavMeshLoadResult::Built);
    return navigation;
  }

  testing::TestWorld world;
  NavigationSettings settings;  // agent radius 0.4 m, height 1.8 m, step 0.4 m, cells 0.2 x 0.1 m
  NavigationSystem& navigation = world->AddSystem<NavigationSystem>();
  NavMeshPath path;
};

TEST_F(NavigationQueryTest, PathRoundAWallTurnsAtTheWallsEnd) {
  // A wall 8 m long across the straight line; its ends are at x = -4 and x = 4.
  Load(Level("wall", {Floor(20.0f), Wall(0.0f, 0.0f, 4.0f, 0.25f)}));
  const Vector3 from(0.5f, 0.0f, -5.0f);
  const Vector3 to(0.5f, 0.0f, 5.0f);

  ASSERT_TRUE(navigation.CalculatePath(from, to, All, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::Complete);
  const std::vector<Vector3>& corners = path.Corners();
  ASSERT_GE(corners.size(), 3u);
  EXPECT_LT(DistanceXZ(corners.front(), from), 0.05f);
  EXPECT_LT(DistanceXZ(corners.back(), to), 0.05f);
  EXPECT_NEAR(corners.back().y, 0.0f, 0.2f);

  // The start is nearer the +x end, so the path turns there, an agent radius or so off the wall.
  const Vector2 wallEnd(4.0f, 0.0f);
  for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
    const Vector2 corner(corners[i].x, corners[i].z);
    EXPECT_LT(glm::distance(corner, wallEnd), 1.0f) << "corner " << i;
    EXPECT_GT(corner.x, 4.0f) << "corner " << i << " is not clear of the wall";
  }
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Vector3& a = corners[i - 1];
    const Vector3& b = corners[i];
    if ((a.z < 0.0f) == (b.z < 0.0f)) continue;
    const float x = a.x + (b.x - a.x) * (0.0f - a.z) / (b.z - a.z);
    EXPECT_GT(x, 4.0f) << "segment " << i << " crosses the wall";
  }
}

TEST_F(NavigationQueryTest, GoalInAClosedRoomGivesAPartialPathEndingAtTheNearestWall) {
  // A closed room 6 m square centred at x = 8; its west wall's outer face is at x = 4.8.
  Load(Level("room", {Floor(30.0f), Wall(8.0f, -3.0f, 3.2f, 0.2f, 2.5f), Wall(8.0f, 3.0f, 3.2f, 0.2f, 2.5f),
                      Wall(5.0f, 0.0f, 0.2f, 3.2f, 2.5f), Wall(11.0f, 0.0f, 0.2f, 3.2f, 2.5f)}));
  const Vector3 goal(6.5f, 0.0f, 0.5f);  // nearest the west wall

  ASSERT_TRUE(navigation.CalculatePath({-10.0f, 0.0f, 0.0f}, goal, All, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::Partial);
  const Vector3 end = path.Corners().back();
  EXPECT_NEAR(end.x, 4.8f - settings.agentRadius, 0.25f);
  EXPECT_NEAR(end.z, goal.z, 0.5f);

  // From inside the room, the way out is just as closed.
  ASSERT_TRUE(navigation.CalculatePath(goal, {-10.0f, 0.0f, 0.0f}, All, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::Partial);
  EXPECT_LT(path.Corners().back().x, 11.0f);
  EXPECT_GT(path.Corners().back().x, 5.0f);
}

TEST_F(NavigationQueryTest, StartOffTheMeshGivesAnInvalidPath) {
  struct Case {
    const char* name;
    bool loadMesh;
    Vector3 from;
    std::uint32_t areaMask;
  };
  const Case cases[] = {
      {"no mesh loaded", false, {0.0f, 0.0f, 0.0f}, All},
      {"far beyond the floor", true, {40.0f, 0.0f, 40.0f}, All},
      {"high above the floor", true, {0.0f, 5.0f, 0.0f}, All},
      {"on a floor whose area the mask leaves out", true, {0.0f, 0.0f, 0.0f}, 1u << 3},
      {"not a number", true, {std::nanf(""), 0.0f, 0.0f}, All},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navigation.SetMesh(nullptr);
    if (c.loadMesh) Load(Level("floor", {Floor(20.0f)}));
    path.ClearCorners();
    EXPECT_FALSE(navigation.CalculatePath(c.from, {2.0f, 0.0f, 2.0f}, c.areaMask, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::Invalid);
    EXPECT_TRUE(path.Corners().empty());
  }
}

TEST_F(NavigationQueryTest, GoalInsideAnObstacleGivesAPartialPathEndingBesideIt) {
  // The goal is 3 m inside the box, beyond the first search box round it; the box's top is 1.5 m
  // up and holds polygons of its own, out of reach.
  Load(Level("block", {Floor(30.0f), Wall(6.0f, 0.0f, 3.0f, 3.0f, 1.5f)}));
  ASSERT_TRUE(navigation.CalculatePath({-6.0f, 0.0f, 0.0f}, {6.0f, 0.0f, 0.0f}, All, path));
  EXPECT_EQ(path.Status(), NavMeshPathStatus::Partial);
  EXPECT_NEAR(path.Corners().back().y, 0.0f, 0.2f);
  EXPECT_LT(path.Corners().back().x, 3.0f);
}

TEST_F(NavigationQueryTest, SamplePositionFindsTheNearestFloorWithinTheDistance) {
  // Triangles here rather than a box, wound as the source asks: clockwise seen from above.
  NavMeshSource source;
  source.name = "triangles";
  source.triangles = {{{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}}, {{-10, 0, -10}, {10, 0, 10}, {10, 0, -10}}};
  Load(source);
  // Recast drops the cell at a drop-off's edge as a ledge, then erodes by the agent's radius.
  const float edge = 10.0f - settings.cellSize - settings.agentRadius;

  struct Case {
    const char* name;
    Vector3 point;
    float maxDistance;
    std::uint32_t areaMask;
    bool found;
    Vector3 expected;
  };
  const Case cases[] = {
      {"above the floor", {1.0f, 1.5f, 2.0f}, 2.0f, All, true, {1.0f, 0.0f, 2.0f}},
      {"above the floor, out of reach", {1.0f, 1.5f, 2.0f}, 1.0f, All, false, {}},
      {"beside the floor", {12.0f, 0.0f, 0.0f}, 3.0f, All, true, {edge, 0.0f, 0.0f}},
      {"beside the floor, out of reach", {12.0f, 0.0f, 0.0f}, 1.0f, All, false, {}},
      {"on the floor, area masked out", {0.0f, 0.0f, 0.0f}, 1.0f, 1u << 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavMeshHit hit;
    hit.hit = !c.found;
    EXPECT_EQ(navigation.SamplePosition(c.point, c.maxDistance, c.areaMask, hit), c.found);
    EXPECT_EQ(hit.hit, c.found);
    if (!c.found) continue;
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.25f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.15f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.25f);
    EXPECT_NEAR(hit.distance, Distance(c.point, hit.position), 1e-4f);
    EXPECT_EQ(hit.area, NavMeshAreas::Walkable);
  }
}

TEST_F(NavigationQueryTest, DebugDumpCoversTheWalkableFloor) {
  Load(Level("wall", {Floor(20.0f), Wall(0.0f, 0.0f, 4.0f, 0.25f)}));
  NavMeshDebugDump dump;
  navigation.Mesh()->DebugDump(dump);
  ASSERT_EQ(static_cast<int>(dump.polygons.size()), navigation.Mesh()->PolygonCount());

  float area = 0.0f;
  for (const NavMeshDebugPolygon& polygon : dump.polygons) {
    ASSERT_GE(polygon.vertexCount, 3u);
    ASSERT_LE(polygon.firstVertex + polygon.vertexCount, dump.vertices.size());
    for (std::uint32_t i = 0; i < polygon.vertexCount; ++i) {  // shoelace formula in the xz plane
      const Vector3& a = dump.vertices[polygon.firstVertex + i];
      const Vector3& b = dump.vertices[polygon.firstVertex + (i + 1) % polygon.vertexCount];
      area += 0.5f * (a.x * b.z - b.x * a.z);
      EXPECT_NEAR(a.y, 0.0f, 0.3f);
    }
  }
  // The floor less a ledge cell and the agent's radius round its edge, and the radius round the wall.
  const float floor = 20.0f - 2.0f * (settings.cellSize + settings.agentRadius);
  const float wall = 2.0f * settings.agentRadius;
  EXPECT_NEAR(std::abs(area), floor * floor - (8.0f + wall) * (0.5f + wall), 6.0f);
}

TEST_F(NavigationQueryTest, UnusableSourcesFailWithALogLineNamingThem) {
  struct Case {
    const char* name;
    NavMeshSource source;
    NavigationSettings settings;
    const char* fault;
  };
  NavigationSettings noCells;
  noCells.cellSize = 0.0f;
  NavMeshBox nan = Floor(10.0f);
  nan.center.y = std::nanf("");
  const Case cases[] = {
      {"empty", Level("empty", {}), {}, "no geometry"},
      {"zero cell size", Level("flat", {Floor(10.0f)}), noCells, "cell size"},
      {"too large for one tile", Level("huge", {Floor(1000.0f)}), {}, "single-tile limit"},
      {"more cells across than an int holds", Level("vast", {Floor(1e10f)}), {}, "single-tile limit"},
      {"near the largest float", Level("endless", {Floor(1e30f)}), {}, "single-tile limit"},
      {"more cells up than an int holds", Level("tower", {Floor(10.0f), Wall(0.0f, 0.0f, 1.0f, 1.0f, 1e9f)}), {},
       "more than a heightfield holds"},
      {"only a non-finite box", Level("broken", {nan}), {}, "box 0 has a non-finite"},
      {"too steep to stand on", Level("steep", {{{0, 0, 0}, {5, 0.5f, 5}, Euler(60, 0, 0)}}), {}, "no walkable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    EXPECT_EQ(navigation.LoadMesh(c.source, c.settings), NavMeshLoadResult::Failed);
    EXPECT_EQ(navigation.Mesh(), nullptr);
    EXPECT_TRUE(log.Contains("'" + c.source.name + "'"));
    EXPECT_TRUE(log.Contains(c.fault)) << (log.Lines().empty() ? "" : log.Lines().back().message);
  }
}

}  // namespace
}  // namespace engine
