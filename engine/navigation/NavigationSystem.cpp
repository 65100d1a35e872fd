#include "engine/navigation/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourNode.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "Debian's Detour uses 32-bit polygon references");

namespace {

// Polygon flags hold the bit of the polygon's area (see NavMesh::Build), so the area mask is the
// include mask. A filter is a few hundred bytes on the stack: cheaper than keeping one in step.
dtQueryFilter MakeFilter(std::uint32_t areaMask) {
  dtQueryFilter filter;
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xFFFFu));
  filter.setExcludeFlags(0);
  return filter;
}

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

void NavigationSystem::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavigationSystem::NavigationSystem(std::filesystem::path cacheFolder) : _query(dtAllocNavMeshQuery()) {
  if (!cacheFolder.empty()) _cache.emplace(std::move(cacheFolder));
}

NavigationSystem::~NavigationSystem() = default;

NavMeshLoadResult NavigationSystem::LoadMesh(const NavMeshSource& source, const NavigationSettings& settings) {
  const std::uint64_t key = NavMeshCache::Key(source, settings);
  if (_cache) {
    if (auto cached = _cache->Load(key, settings)) {
      SetMesh(std::move(cached));
      if (_mesh) return NavMeshLoadResult::LoadedFromCache;
    }
  }
  auto built = NavMesh::Build(source, settings);
  if (built && _cache) _cache->Save(key, *built);
  SetMesh(std::move(built));
  return _mesh ? NavMeshLoadResult::Built : NavMeshLoadResult::Failed;
}

void NavigationSystem::SetMesh(std::unique_ptr<NavMesh> mesh) {
  _mesh = std::move(mesh);
  if (_mesh && dtStatusFailed(_query->init(&_mesh->Detour(), MaxSearchNodes))) {
    Log::Error("Navigation: could not set up queries on the mesh (out of memory); the scene has no navigation");
    _mesh.reset();
  }
}

Vector3 NavigationSystem::EndSearchExtents() const {
  const NavigationSettings& settings = _mesh->Settings();
  const float sideways = std::max(settings.agentRadius, settings.cellSize) * EndSearchRadii;
  return {sideways, settings.stepHeight + settings.cellHeight, sideways};
}

bool NavigationSystem::CalculatePath(const Vector3& from, const Vector3& to, std::uint32_t areaMask,
                                     NavMeshPath& path) {
  path._corners.clear();
  path._status = NavMeshPathStatus::Invalid;
  // Detour turns positions into tile coordinates with float-to-int casts: a NaN must not get there.
  if (!_mesh || !IsFinite(from) || !IsFinite(to)) return false;

  const dtQueryFilter filter = MakeFilter(areaMask);
  const Vector3 extents = EndSearchExtents();
  dtPolyRef startRef = 0;
  float start[3];
  _query->findNearestPoly(&from.x, &extents.x, &filter, &startRef, start);
  if (!startRef) return false;

  dtPolyRef goalRef = 0;
  float goal[3];
  _query->findNearestPoly(&to.x, &extents.x, &filter, &goalRef, goal);
  bool complete = goalRef != 0;
  if (!goalRef) {
    const Vector3 wide(extents.x * WideGoalSearchFactor, extents.y, extents.z * WideGoalSearchFactor);
    _query->findNearestPoly(&to.x, &wide.x, &filter, &goalRef, goal);
  }
  // With nowhere to head for, the reachable point nearest the goal is taken to be the start.
  auto stayAtStart = [&] {
    path._corners.push_back(ToVector(start));
    path._status = NavMeshPathStatus::Partial;
    return true;
  };
  if (!goalRef) return stayAtStart();

  int polygonCount = 0;
  _query->findPath(startRef, goalRef, start, goal, &filter, _polygons.data(), &polygonCount, MaxPathPolygons);
  if (polygonCount == 0) return stayAtStart();  // not expected with two valid polygons
  float end[3] = {goal[0], goal[1], goal[2]};
  if (_polygons[static_cast<std::size_t>(polygonCount - 1)] != goalRef) {
    complete = false;
    const dtPolyRef nearest = NearestReachedPolygon(to, end);
    if (nearest != _polygons[static_cast<std::size_t>(polygonCount - 1)]) {
      _query->findPath(startRef, nearest, start, end, &filter, _polygons.data(), &polygonCount, MaxPathPolygons);
    }
  }

  int cornerCount = 0;
  const dtStatus status = _query->findStraightPath(start, end, _polygons.data(), polygonCount, _corners.data(),
                                                   nullptr, nullptr, &cornerCount, MaxPathCorners);
  if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) complete = false;
  for (int i = 0; i < cornerCount; ++i) path._corners.push_back(ToVector(&_corners[static_cast<std::size_t>(i) * 3]));
  if (path._corners.empty()) path._corners.push_back(ToVector(start));
  path._status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
  return true;
}

dtPolyRef NavigationSystem::NearestReachedPolygon(const Vector3& goal, float* nearestPoint) const {
  // Detour's partial result ends at the polygon it entered nearest the goal, judged by the entry
  // edge's midpoint: on large polygons that can be the far side of an obstacle. Every polygon the
  // search reached is still in its node pool, so take the one whose surface comes nearest.
  const dtNodePool& pool = *_query->getNodePool();
  dtPolyRef best = 0;
  float bestDistance = 0.0f;
  for (int i = 1; i <= pool.getNodeCount(); ++i) {
    const dtNode* node = pool.getNodeAtIdx(static_cast<unsigned int>(i));
    float point[3];
    if (!node->id || dtStatusFailed(_query->closestPointOnPoly(node->id, &goal.x, point, nullptr))) continue;
    const float distance = SqrMagnitude(ToVector(point) - goal);
    if (best && distance >= bestDistance) continue;
    best = node->id;
    bestDistance = distance;
    std::copy(point, point + 3, nearestPoint);
  }
  return best;
}

bool NavigationSystem::SamplePosition(const Vector3& point, float maxDistance, std::uint32_t areaMask,
                                      NavMeshHit& hit) const {
  hit = NavMeshHit{};
  if (!_mesh || !IsFinite(point) || !(maxDistance >= 0.0f)) return false;

  const dtQueryFilter filter = MakeFilter(areaMask);
  const Vector3 extents(maxDistance);
  dtPolyRef ref = 0;
  float nearest[3];
  _query->findNearestPoly(&point.x, &extents.x, &filter, &ref, nearest);
  if (!ref) return false;
  const Vector3 position = ToVector(nearest);
  const float distance = Distance(point, position);
  if (distance > maxDistance) return false;

  const dtMeshTile* tile = nullptr;
  const dtPoly* polygon = nullptr;
  _mesh->Detour().getTileAndPolyByRefUnsafe(ref, &tile, &polygon);
  hit.position = position;
  hit.distance = distance;
  hit.area = polygon->getArea();
  hit.hit = true;
  return true;
}

}  // namespace engine
