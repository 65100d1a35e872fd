#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "engine/core/ProjectSettings.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshCache.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshSource.h"

class dtNavMeshQuery;

namespace engine {

enum class NavMeshLoadResult {
  LoadedFromCache,
  Built,   // and saved to the cache, if the system has one
  Failed,  // the build failed (the log says why); the system has no mesh
};

// The scene's navigation mesh and the path and position queries on it. Add one per world with
// world.AddSystem<NavigationSystem>(cacheFolder); the scene loader gives it the scene's geometry.
//
// Queries reuse the system's buffers and the caller's NavMeshPath: after the first few calls they
// do not touch the heap. They are meant for the main thread only.
class NavigationSystem final : public WorldSystem {
 public:
  // Paths longer than this many polygons end at the last one reached, as partial paths; across a
  // 100 m level at the default settings a path crosses a few dozen polygons.
  static constexpr int MaxPathPolygons = 512;
  static constexpr int MaxPathCorners = 256;
  // The search box round a path's ends, relative to the agent: a few radii sideways, and no more
  // than a step up or down, so an end point inside an obstacle finds the floor beside it rather
  // than the obstacle's (unreachable) top.
  static constexpr float EndSearchRadii = 4.0f;
  // A goal outside that box is looked for again this many times wider, still a step high.
  static constexpr float WideGoalSearchFactor = 8.0f;
  // Detour's search nodes: bounds the polygons one path query may visit.
  static constexpr int MaxSearchNodes = 2048;

  // Built meshes are cached in `cacheFolder` (usually a folder under the data folder); an empty
  // path means no cache.
  explicit NavigationSystem(std::filesystem::path cacheFolder = {});
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  // Replaces the mesh with the one for this geometry: from the cache when the geometry and
  // settings are unchanged, otherwise built (and cached).
  NavMeshLoadResult LoadMesh(const NavMeshSource& source, const NavigationSettings& settings);
  // Replaces the mesh; null removes it.
  void SetMesh(std::unique_ptr<NavMesh> mesh);
  const NavMesh* Mesh() const { return _mesh.get(); }

  // The corner points from `from` to `to` over polygons in `areaMask` (bit i for area i), start
  // and end included and placed on the mesh. Partial when the goal is unreachable, or off the
  // mesh beyond the end search box: the path then ends at the reachable point nearest the goal.
  // Invalid, with no corners, when there is no mesh within the end search box of the start.
  // Returns false only for invalid.
  bool CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask, NavMeshPath& path);

  // The nearest point on the mesh, over polygons in `areaMask`, within `maxDistance` metres of
  // `point`; hit.hit is false when there is none.
  bool SamplePosition(const Vector3& point, float maxDistance, std::uint32_t areaMask, NavMeshHit& hit) const;

 private:
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  Vector3 EndSearchExtents() const;
  // Of the polygons the last path search reached, the one nearest the goal, and its nearest point.
  std::uint32_t NearestReachedPolygon(const Vector3& goal, float* nearestPoint) const;

  std::optional<NavMeshCache> _cache;
  std::unique_ptr<NavMesh> _mesh;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> _query;
  std::array<std::uint32_t, MaxPathPolygons> _polygons{};
  std::array<float, 3 * MaxPathCorners> _corners{};
};

}  // namespace engine
