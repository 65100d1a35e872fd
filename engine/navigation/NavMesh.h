#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/ProjectSettings.h"
#include "engine/navigation/NavMeshDebugDump.h"
#include "engine/navigation/NavMeshSource.h"

class dtNavMesh;

namespace engine {

// A navigation mesh: the floor an agent of the settings' size can stand on, as one Detour tile
// covering the whole level, built from solid geometry by Recast.
//
// Limits of the single-tile build: the level's footprint is at most MaxGridCells cells a side
// (409.6 m at the default 0.2 m cell size; a 100 x 100 m level is 500 x 500 cells), and the mesh
// at most 65535 vertices (Detour's 16-bit indices), and its height at most as many cells as an int
// counts. Levels beyond that need a larger cell size.
// The floor stops an agent radius short of walls, and a cell more short of drop-offs (Recast
// drops the edge cell as a ledge). Regions smaller than MinRegionCells cells (2.6 m² at 0.2 m)
// are dropped as noise, so a walkable box top smaller than that gives no polygon.
class NavMesh {
 public:
  static constexpr int MaxGridCells = 2048;
  static constexpr int MinRegionCells = 64;

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  // Null, with an error in the log naming the source and the fault, when the geometry or the
  // settings are unusable, exceed the limits, or give no walkable floor.
  static std::unique_ptr<NavMesh> Build(const NavMeshSource& source, const NavigationSettings& settings);
  // The mesh stored in tile data from an earlier build (see TileData); null when Detour rejects
  // the data or its header disagrees with its size.
  static std::unique_ptr<NavMesh> FromTileData(std::span<const std::uint8_t> data,
                                               const NavigationSettings& settings);

  // The built tile in Detour's own format, for the cache. Little-endian on every target we ship.
  std::span<const std::uint8_t> TileData() const;
  // The agent settings the mesh was built for; queries size their search boxes from them.
  const NavigationSettings& Settings() const { return _settings; }
  int PolygonCount() const;
  // Replaces `out` with the mesh's polygons; reuses its storage.
  void DebugDump(NavMeshDebugDump& out) const;

  const dtNavMesh& Detour() const { return *_mesh; }

 private:
  struct DetourDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  using DetourMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;

  NavMesh(DetourMeshPtr mesh, const NavigationSettings& settings);
  // Takes tile data allocated with dtAlloc; frees it when Detour refuses it.
  static std::unique_ptr<NavMesh> FromOwnedTileData(std::uint8_t* data, int size, const NavigationSettings& settings);

  DetourMeshPtr _mesh;
  NavigationSettings _settings;
};

}  // namespace engine
