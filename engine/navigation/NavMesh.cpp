/*
 * Turns boxes and triangles into a single Detour tile, or restores such a tile from stored bytes.
 * Build collects the source in a TriangleSoup, voxelises it with Recast, narrows the voxels to
 * floor the agent fits on, traces that floor into polygons and has Detour pack them. FromTileData
 * checks and copies stored bytes instead, and both paths end in FromOwnedTileData, which gives the
 * memory to the mesh. The Recast stages must keep their order, since each reads what earlier ones
 * left.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Recast's build parameters that the project settings do not carry, in cells unless stated.
constexpr int MergeRegionCells = 400;        // regions below this merge into a neighbour
constexpr float MaxEdgeLength = 12.0f;       // m, long polygon edges are split
constexpr float MaxSimplificationError = 1.3f;
// Detour's own limit is 6 vertices a polygon; with a larger value dtCreateNavMeshData would fail.
constexpr int VerticesPerPolygon = 6;
constexpr float DetailSampleCells = 6.0f;    // detail mesh sample spacing
constexpr float DetailSampleMaxErrorCells = 1.0f;

// Recast's messages go to our log, named after the source.
class RecastLog final : public rcContext {
 public:
  explicit RecastLog(const std::string& sourceName) : rcContext(true), _sourceName(sourceName) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int /*length*/) override {
    if (category == RC_LOG_ERROR) Log::Error("Navigation mesh '", _sourceName, "': ", message);
    if (category == RC_LOG_WARNING) Log::Warning("Navigation mesh '", _sourceName, "': ", message);
  }

 private:
  // A reference, so the name must outlive this object; Build passes the source's own.
  const std::string& _sourceName;
};

// Makes a Recast free function into a stateless deleter, so an early return from Build frees
// whatever the earlier stages allocated.
template <class T, void (*Free)(T*)>
struct RecastFree {
  void operator()(T* p) const { Free(p); }
};
using HeightfieldPtr = std::unique_ptr<rcHeightfield, RecastFree<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfieldPtr =
    std::unique_ptr<rcCompactHeightfield, RecastFree<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSetPtr = std::unique_ptr<rcContourSet, RecastFree<rcContourSet, rcFreeContourSet>>;
using PolyMeshPtr = std::unique_ptr<rcPolyMesh, RecastFree<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetailPtr = std::unique_ptr<rcPolyMeshDetail, RecastFree<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

// The source as one triangle soup with a Recast area per triangle: RC_NULL_AREA for faces too
// steep to stand on (they still block), our area + 1 for floor, since Recast's area 0 means null.
class TriangleSoup {
 public:
  // A unit normal's y is the cosine of the face's slope, so slopes compare without any angles: 45
  // degrees gives 0.707, which a 30 degree ramp (0.866) passes and a 60 degree one (0.5) fails.
  TriangleSoup(const std::string& sourceName, float maxSlopeDegrees)
      : _sourceName(sourceName), _minFloorNormalY(std::cos(maxSlopeDegrees * Mathf::Deg2Rad)) {}

  // Splits the box into 12 triangles wound so that their normals point outward. The slope test
  // depends on this: it accepts upward normals only, so the underside never counts as floor.
  void AddBox(const NavMeshBox& box, std::size_t index) {
    if (!IsFinite(box.center) || !IsFinite(box.halfExtents) ||
        !std::isfinite(box.rotation.x + box.rotation.y + box.rotation.z + box.rotation.w)) {
      Log::Error("Navigation mesh '", _sourceName, "': box ", index, " has a non-finite pose or size; skipped");
      return;
    }
    const Quaternion rotation = glm::normalize(box.rotation);
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {  // bit 0 of i picks +x, bit 1 +y, bit 2 +z
      const Vector3 sign((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
      corners[static_cast<std::size_t>(i)] = box.center + rotation * (sign * box.halfExtents);
    }
    const unsigned char area = RecastArea(box.area, "box", index);
    for (int axis = 0; axis < 3; ++axis) {
      // base fixes the face's own axis, while u and v are the corner bits of the other two. The
      // top face (axis 1, side 1) has base 2, u 4 and v 1, so the loop is corners 2, 6, 7, 3.
      const int u = 1 << ((axis + 1) % 3);
      const int v = 1 << ((axis + 2) % 3);
      for (int side = 0; side < 2; ++side) {
        const int base = side ? (1 << axis) : 0;
        Vector3 outward(0.0f);
        outward[axis] = side ? 1.0f : -1.0f;
        const Vector3 normal = rotation * outward;
        const Vector3& a = corners[static_cast<std::size_t>(base)];
        const Vector3& b = corners[static_cast<std::size_t>(base | u)];
        const Vector3& c = corners[static_cast<std::size_t>(base | u | v)];
        const Vector3& d = corners[static_cast<std::size_t>(base | v)];
        // The loop a, b, c, d runs one way or the other depending on the face: wind by the normal.
        if (Dot(Cross(b - a, c - a), normal) >= 0.0f) {
          AddTriangle(a, b, c, area);
          AddTriangle(a, c, d, area);
        } else {
          AddTriangle(a, c, b, area);
          AddTriangle(a, d, c, area);
        }
      }
    }
  }

  // The vertex order is kept, so floor must be wound with Cross(b - a, c - a) pointing up; wound
  // the other way it only blocks.
  void AddTriangle(const NavMeshTriangle& triangle, std::size_t index) {
    if (!IsFinite(triangle.a) || !IsFinite(triangle.b) || !IsFinite(triangle.c)) {
      Log::Error("Navigation mesh '", _sourceName, "': triangle ", index, " has a non-finite vertex; skipped");
      return;
    }
    AddTriangle(triangle.a, triangle.b, triangle.c, RecastArea(triangle.area, "triangle", index));
  }

  const std::vector<float>& Vertices() const { return _vertices; }
  const std::vector<int>& Indices() const { return _indices; }
  const std::vector<unsigned char>& Areas() const { return _areas; }
  int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
  int TriangleCount() const { return static_cast<int>(_areas.size()); }

 private:
  // Area 0 goes in as 1, which keeps it distinct from null, and Build subtracts the one again. A
  // face with a bad area is kept, so it leaves no hole.
  unsigned char RecastArea(int area, const char* kind, std::size_t index) const {
    if (area < 0 || area >= NavMeshAreas::Count) {
      Log::Error("Navigation mesh '", _sourceName, "': ", kind, " ", index, " has area ", area, ", outside 0 to ",
                 NavMeshAreas::Count - 1, "; using the walkable area");
      area = NavMeshAreas::Walkable;
    }
    return static_cast<unsigned char>(area + 1);
  }

  // Vertices are not shared: the first triangle uses 0, 1, 2 and the second 3, 4, 5. A degenerate
  // triangle gets a zero normal and so a null area, as the threshold is above zero.
  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, unsigned char floorArea) {
    const Vector3 normal = Normalize(Cross(b - a, c - a));
    const int first = VertexCount();
    for (const Vector3* p : {&a, &b, &c}) _vertices.insert(_vertices.end(), {p->x, p->y, p->z});
    _indices.insert(_indices.end(), {first, first + 1, first + 2});
    _areas.push_back(normal.y > _minFloorNormalY ? floorArea : static_cast<unsigned char>(RC_NULL_AREA));
  }

  const std::string& _sourceName;
  float _minFloorNormalY;
  std::vector<float> _vertices;
  std::vector<int> _indices;
  std::vector<unsigned char> _areas;
};

// The negated comparisons reject NaN as well, because any ordering test against NaN is false. Only
// the first fault found is logged.
bool SettingsUsable(const NavigationSettings& s, const std::string& sourceName) {
  const char* fault = nullptr;
  if (!(s.cellSize > 0.0f) || !(s.cellHeight > 0.0f)) fault = "cell size and cell height must be positive";
  else if (!(s.agentHeight > 0.0f) || !(s.agentRadius >= 0.0f)) fault = "agent height must be positive and radius not negative";
  else if (!(s.stepHeight >= 0.0f) || s.stepHeight >= s.agentHeight) fault = "step height must be between 0 and the agent height";
  else if (!(s.maxSlope >= 0.0f && s.maxSlope < 90.0f)) fault = "max slope must be from 0 to below 90 degrees";
  if (fault) Log::Error("Navigation mesh '", sourceName, "': unusable navigation settings: ", fault);
  return fault == nullptr;
}

// Recast turns the bounds into whole cells unchecked: a span of more cells than an int holds comes
// out negative (and passes a plain size check), and a vertical span that large overflows in the
// rasterizer. So the cells are counted here first, in double.
bool GridFits(const rcConfig& config, const std::string& sourceName) {
  // Left as a double and never cast to int, so a huge span stays large and positive; 100 m at 0.25
  // m gives 400.
  const auto cells = [&](int axis, float cellSize) {  // rounded as Recast rounds
    return std::floor((static_cast<double>(config.bmax[axis]) - static_cast<double>(config.bmin[axis])) / cellSize + 0.5);
  };
  const double width = cells(0, config.cs);
  const double depth = cells(2, config.cs);
  const double height = cells(1, config.ch);
  // Negated comparisons, so a NaN from infinite bounds fails too.
  if (!(width <= NavMesh::MaxGridCells) || !(depth <= NavMesh::MaxGridCells)) {
    Log::Error("Navigation mesh '", sourceName, "': the level spans ", width, " x ", depth,
               " cells, more than the single-tile limit of ", NavMesh::MaxGridCells, " a side; use a larger cell size");
    return false;
  }
  if (!(height <= static_cast<double>(std::numeric_limits<int>::max()))) {
    Log::Error("Navigation mesh '", sourceName, "': the level rises ", height, " cells, more than a heightfield holds");
    return false;
  }
  return true;
}

}  // namespace

void NavMesh::DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }

NavMesh::NavMesh(DetourMeshPtr mesh, const NavigationSettings& settings) : _mesh(std::move(mesh)), _settings(settings) {}

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshSource& source, const NavigationSettings& settings) {
  const std::string& name = source.name;
  if (!SettingsUsable(settings, name)) return nullptr;

  TriangleSoup soup(name, settings.maxSlope);
  for (std::size_t i = 0; i < source.boxes.size(); ++i) soup.AddBox(source.boxes[i], i);
  for (std::size_t i = 0; i < source.triangles.size(); ++i) soup.AddTriangle(source.triangles[i], i);
  // Also reached when every box and triangle was skipped. rcCalcBounds reads the first vertex, so
  // an empty soup must stop here.
  if (soup.TriangleCount() == 0) {
    Log::Error("Navigation mesh '", name, "': the source has no geometry");
    return nullptr;
  }

  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.maxSlope;
  // Rounding favours clearance: height and radius go up, climb goes down. With 0.25 m cells both
  // ways, a 1.8 m agent needs 8 cells, a 0.4 m step becomes 1 and a 0.6 m radius becomes 3.
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
  config.walkableClimb = static_cast<int>(std::floor(settings.stepHeight / config.ch));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
  config.maxEdgeLen = static_cast<int>(MaxEdgeLength / config.cs);
  config.maxSimplificationError = MaxSimplificationError;
  // Both region limits count cells, so their real size follows the cell size: 64 cells is 4 m² at
  // 0.25 m.
  config.minRegionArea = MinRegionCells;
  config.mergeRegionArea = MergeRegionCells;
  config.maxVertsPerPoly = VerticesPerPolygon;
  config.detailSampleDist = config.cs * DetailSampleCells;
  config.detailSampleMaxError = config.ch * DetailSampleMaxErrorCells;
  rcCalcBounds(soup.Vertices().data(), soup.VertexCount(), config.bmin, config.bmax);
  if (!GridFits(config, name)) return nullptr;
  // config.height is the cell count along z, not the vertical one. GridFits must run first, as
  // this call casts unchecked.
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

  RecastLog context(name);
  HeightfieldPtr solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                     config.cs, config.ch)) {
    return nullptr;
  }
  // Steep faces go in too, as null spans, which is how walls block. Merged spans whose tops lie
  // within the climb keep the larger area number.
  if (!rcRasterizeTriangles(&context, soup.Vertices().data(), soup.VertexCount(), soup.Indices().data(),
                            soup.Areas().data(), soup.TriangleCount(), *solid, config.walkableClimb)) {
    return nullptr;
  }
  // Makes low obstacles the agent can step onto, such as kerbs, walkable. It runs before the ledge
  // filter because it could turn ledges already rejected back into floor.
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

  CompactHeightfieldPtr compact(rcAllocCompactHeightfield());
  if (!compact ||
      !rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact)) {
    return nullptr;
  }
  // The later stages read only the compact field, so the solid one is freed before they allocate.
  solid.reset();
  // Erosion comes first: it clears cells within the agent's radius of an edge, and the distance
  // field measures from the borders that remain. The regions grow from that field.
  if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
      !rcBuildDistanceField(&context, *compact) ||
      !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
    return nullptr;
  }

  ContourSetPtr contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours)) {
    return nullptr;
  }
  PolyMeshPtr polygons(rcAllocPolyMesh());
  if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) return nullptr;
  PolyMeshDetailPtr detail(rcAllocPolyMeshDetail());
  // Samples floor heights from the compact field, which is why that field is still alive here.
  if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                        config.detailSampleMaxError, *detail)) {
    return nullptr;
  }
  // An empty mesh can come through Recast without an error, for instance when slope, headroom or
  // radius rules out all the floor.
  if (polygons->npolys == 0) {
    Log::Error("Navigation mesh '", name, "': no walkable floor for an agent of radius ", settings.agentRadius,
               " m and height ", settings.agentHeight, " m");
    return nullptr;
  }

  // Back from Recast's areas to ours; a polygon's flags hold its area's bit, which query filters test.
  for (int i = 0; i < polygons->npolys; ++i) {
    // Null cells form no region, so the value is at least 1 and cannot wrap to 255. Recast's 3
    // becomes our area 2 with flag 4; 16-bit flags have room for areas 0 to 15.
    polygons->areas[i] = static_cast<unsigned char>(polygons->areas[i] - 1);
    polygons->flags[i] = static_cast<unsigned short>(1u << polygons->areas[i]);
  }

  // Points into the polygon and detail meshes without copying, so both must live until
  // dtCreateNavMeshData returns. The zeroed fields mean no off-mesh connections.
  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.stepHeight;
  // Polygon vertices are cell counts from bmin, so Detour needs this same origin: x cell 10 at
  // 0.25 m lies 2.5 m from it.
  std::memcpy(params.bmin, polygons->bmin, sizeof params.bmin);
  std::memcpy(params.bmax, polygons->bmax, sizeof params.bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    Log::Error("Navigation mesh '", name, "': Detour could not make tile data from ", polygons->npolys,
               " polygons and ", polygons->nverts, " vertices (at most 65535 vertices)");
    return nullptr;
  }
  auto mesh = FromOwnedTileData(data, size, settings);
  if (!mesh) Log::Error("Navigation mesh '", name, "': Detour refused the built tile");
  return mesh;
}

std::unique_ptr<NavMesh> NavMesh::FromTileData(std::span<const std::uint8_t> data, const NavigationSettings& settings) {
  // Detour trusts the counts in a tile's header: check that they describe exactly this many bytes
  // before handing it over.
  if (data.size() < sizeof(dtMeshHeader)) return nullptr;
  // Copied out because the bytes need not be aligned for dtMeshHeader; NavMeshCache passes a span
  // that starts after its own header.
  dtMeshHeader header;
  std::memcpy(&header, data.data(), sizeof header);
  if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION) return nullptr;
  const auto counts = {header.vertCount, header.polyCount, header.maxLinkCount, header.detailMeshCount,
                       header.detailVertCount, header.detailTriCount, header.bvNodeCount, header.offMeshConCount};
  // A negative count would become a huge size_t in the sum below.
  for (int count : counts) {
    if (count < 0) return nullptr;
  }
  // Rounds up to a multiple of 4, as Detour pads each section: 5 becomes 8, and 8 stays 8.
  auto aligned = [](std::size_t bytes) { return (bytes + 3) & ~std::size_t{3}; };
  const auto n = [](int count) { return static_cast<std::size_t>(count); };
  const std::size_t expected = aligned(sizeof(dtMeshHeader)) + aligned(sizeof(float) * 3 * n(header.vertCount)) +
                               aligned(sizeof(dtPoly) * n(header.polyCount)) +
                               aligned(sizeof(dtLink) * n(header.maxLinkCount)) +
                               aligned(sizeof(dtPolyDetail) * n(header.detailMeshCount)) +
                               aligned(sizeof(float) * 3 * n(header.detailVertCount)) +
                               aligned(sizeof(unsigned char) * 4 * n(header.detailTriCount)) +
                               aligned(sizeof(dtBVNode) * n(header.bvNodeCount)) +
                               aligned(sizeof(dtOffMeshConnection) * n(header.offMeshConCount));
  if (expected != data.size()) return nullptr;

  // Detour keeps this buffer, writes polygon links into it and frees it with dtFree, so the
  // caller's read-only span cannot serve.
  auto* copy = static_cast<std::uint8_t*>(dtAlloc(data.size(), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, data.data(), data.size());
  return FromOwnedTileData(copy, static_cast<int>(data.size()), settings);
}

// DT_TILE_FREE_DATA makes the mesh free the buffer, but only once init succeeds. Until then it is
// ours, so a refusal frees it here; either way callers must not use data afterwards.
std::unique_ptr<NavMesh> NavMesh::FromOwnedTileData(std::uint8_t* data, int size, const NavigationSettings& settings) {
  DetourMeshPtr mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    return nullptr;
  }
  return std::unique_ptr<NavMesh>(new NavMesh(std::move(mesh), settings));
}

std::span<const std::uint8_t> NavMesh::TileData() const {
  // The const cast selects Detour's public getTile, as the non-const overload is private. Tile 0
  // is the only one, and the returned span is valid only while this mesh lives.
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
  return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

int NavMesh::PolygonCount() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
  return tile->header->polyCount;
}

// Copies out each ground polygon's corners, repeating those that neighbours share: two quads give
// 8 vertices, with firstVertex 0 and 4.
void NavMesh::DebugDump(NavMeshDebugDump& out) const {
  out.vertices.clear();
  out.polygons.clear();
  const dtMeshTile* tile = static_cast<const dtNavMesh&>(*_mesh).getTile(0);
  for (int i = 0; i < tile->header->polyCount; ++i) {
    const dtPoly& poly = tile->polys[i];
    if (poly.getType() != DT_POLYTYPE_GROUND) continue;
    out.polygons.push_back({static_cast<std::uint32_t>(out.vertices.size()), poly.vertCount, poly.getArea()});
    for (int j = 0; j < poly.vertCount; ++j) {
      const float* v = &tile->verts[poly.verts[j] * 3];
      out.vertices.emplace_back(v[0], v[1], v[2]);
    }
  }
}

}  // namespace engine
