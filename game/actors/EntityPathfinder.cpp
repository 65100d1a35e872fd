#include "game/actors/EntityPathfinder.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/LayerMask.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavigationSystem.h"

using namespace engine;

namespace {

Vector3 AtHeight(Vector3 point, float height) {
  point.y = height;
  return point;
}

float GroundDistance(const Vector3& a, const Vector3& b) { return Distance(AtHeight(a, 0.0f), AtHeight(b, 0.0f)); }

}  // namespace

void EntityPathfinder::Awake() {
  EntityBehaviour::Awake();
  // Room for a typical crowd and path, so that walking and scanning seldom touch the heap.
  _avoidTargets.reserve(ExpectedListLength);
  _currentPath.reserve(ExpectedListLength);
  _path.Reserve(ExpectedListLength);
  _pathTimer = MyTimer(_scanRate);
  // Made finished, so the first avoiding frame scans at once.
  _avoidTimer = MyTimer(AvoidScanInterval, AvoidScanInterval);
}

void EntityPathfinder::Update() {
  EntityBehaviour::Update();
  const float deltaTime = Time().DeltaTime();
  if (_updatePath) {
    _pathTimer.Tick(deltaTime);
    if (_pathTimer.Finished() && PathfindingTargetExist()) {
      UpdatePath();
      _pathTimer.Reset();
    }
  }
  if (!EnableAvoiding) return;
  if (TargetExist()) Avoid();
  _avoidTimer.Tick(deltaTime);
  if (_avoidTimer.Finished()) {
    _avoidTimer.Reset();
    // One buffer for every actor's scans: the game runs on one thread.
    static std::vector<EntityBehaviour*> found;
    GetEnemiesAround(transform().Position(), _avoidRange, LayerMask::MaskOf(gameObject().Layer()), found);
    _avoidTargets.assign(found.begin(), found.end());
  }
}

void EntityPathfinder::SetPathfindingTarget(Transform* target) {
  if (!target) return;
  _pathfindingTarget = target;
  _pathTimer.Reset();
  UpdatePath();
}

void EntityPathfinder::ResetPathfinding() {
  _pathfindingTarget = nullptr;
  _currentPath.clear();
}

void EntityPathfinder::SetSpeedMultiplier(float multiplyer) { _speedMultiplyer = Mathf::Clamp01(multiplyer); }

bool EntityPathfinder::IsAgentOnNavigationMesh(const GameObject& agentObject, float range) const {
  const NavigationSystem* navigation = world().GetSystem<NavigationSystem>();
  if (!navigation || !navigation->Mesh()) return false;
  const Vector3 position = agentObject.transform().Position();
  NavMeshHit hit;
  if (!navigation->SamplePosition(position, range, NavMeshAreas::AllAreas, hit)) return false;
  // The mesh surface is voxelised: it lies up to a vertical cell above the real floor, and its
  // detail up to another cell off, so feet on the floor count as at or above it within that.
  const float precision = MeshHeightPrecisionCells * navigation->Mesh()->Settings().cellHeight;
  return Mathf::Approximately(hit.position.x, position.x) && Mathf::Approximately(hit.position.z, position.z) &&
         hit.position.y <= position.y + precision;
}

void EntityPathfinder::UpdatePath() {
  const Transform* target = _pathfindingTarget.Get();
  if (!target) return;
  const Vector3 goal = target->Position();
  if (NavigationSystem* navigation = world().GetSystem<NavigationSystem>()) {
    navigation->CalculatePath(transform().Position(), goal, NavMeshAreas::AllAreas, _path);
  } else {
    _path.ClearCorners();
  }
  // assign keeps the list's storage, so refreshing does not allocate once it has grown.
  _currentPath.assign(_path.Corners().begin(), _path.Corners().end());
  _onNavigationMeshArea = IsAgentOnNavigationMesh(gameObject(), MeshSearchRange);
  _fullPathAviable = !_currentPath.empty() && GroundDistance(_currentPath.back(), goal) < PathEndTolerance;
  // Keep only the turning points: the start is where the actor stands, and it heads for the
  // target itself once they are used up.
  if (!_currentPath.empty()) _currentPath.pop_back();
  if (!_currentPath.empty()) _currentPath.erase(_currentPath.begin());
}

void EntityPathfinder::PathfindingMove(float speed) {
  const Transform* target = _pathfindingTarget.Get();
  if (!target) return;
  if (!_fullPathAviable && !_forecedMovement && _onNavigationMeshArea) return;
  // Points are taken at the actor's own height: corners lie on the mesh, which need not be where
  // the actor's origin is, and a walker should neither climb into the air toward a target on a
  // ledge nor stall beside a corner it stands over.
  const float height = transform().Position().y;
  if (_currentPath.empty()) {
    MoveToPoint(AtHeight(target->Position(), height), speed);
    return;
  }
  const Vector3 corner = AtHeight(_currentPath.front(), height);
  MoveToPoint(corner, speed);
  if (Distance(transform().Position(), corner) < CornerReachedDistance) _currentPath.erase(_currentPath.begin());
}

void EntityPathfinder::Avoid() {
  // The side-steps of all neighbours add up to one displacement, which rides along with the
  // frame's own move: the same way as one move per neighbour, at a fraction of the cost in a crowd.
  const Vector3 position = transform().Position();
  Vector3 sideStep{0.0f};
  for (const Ref<EntityBehaviour>& avoidTarget : _avoidTargets) {
    const EntityBehaviour* neighbour = avoidTarget.Get();
    if (!neighbour || !neighbour->gameObject().ActiveInHierarchy()) continue;
    const Vector3 offset = position - neighbour->transform().Position();
    if (!(Magnitude(offset) < _avoidRange)) continue;
    const Vector3 away = Normalize(offset);
    // A neighbour ahead is passed on the right rather than backed away from.
    // (More than 90 degrees between them: a negative dot product, without the arc cosine.)
    sideStep += Dot(away, _moveDirection) < 0.0f ? Cross(Vectors::Up, _moveDirection) : away;
  }
  if (sideStep != Vectors::Zero) MoveInDirectionUnprocessed(sideStep, _avoidSpeed);
}

void EntityPathfinder::ProcessDeath() {
  EntityBehaviour::ProcessDeath();
  ResetPathfinding();
  _avoidTargets.clear();
}

void EntityPathfinder::Describe(engine::TypeBuilder<EntityPathfinder>& type) {
  type.Base<EntityBehaviour>()
      .Field("_updatePath", &EntityPathfinder::_updatePath)
      .Field("_forecedMovement", &EntityPathfinder::_forecedMovement)
      .Field("_scanRate", &EntityPathfinder::_scanRate)
      .Field("_avoidSpeed", &EntityPathfinder::_avoidSpeed)
      .Field("_avoidRange", &EntityPathfinder::_avoidRange)
      .Field("EnableAvoiding", &EntityPathfinder::EnableAvoiding);
}
