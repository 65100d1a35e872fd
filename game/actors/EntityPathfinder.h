#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshPath.h"
#include "game/actors/EntityBehaviour.h"
#include "game/core/MyTimer.h"

namespace engine {
template <class T>
class TypeBuilder;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// An actor that follows navigation-mesh paths toward a target transform. The path is refreshed on
// a timer; callers walk it with PathfindingMove every frame the actor should move. While avoiding
// is on and the actor has a living target, it side-steps neighbours on its own layer (enemies step
// round enemies, allies round allies). The base of the humanoid and enemy actors.
//
// An actor that stands on the mesh does not move when the last path does not reach its target,
// unless its movement is forced; one off the mesh (pushed off, or on a ledge the mesh does not
// cover) still walks, so it can find its way back.
class EntityPathfinder : public EntityBehaviour {
 public:
  static void Describe(engine::TypeBuilder<EntityPathfinder>& type);

  // Corners closer than this (m, measured at the actor's own height) count as reached.
  static constexpr float CornerReachedDistance = 0.14f;
  // A path whose last corner is this close to the target (m, on the ground plane) reaches it.
  static constexpr float PathEndTolerance = 0.5f;
  // How far round the actor (m) the mesh is searched to tell whether it stands on it.
  static constexpr float MeshSearchRange = 3.0f;
  // How many of the mesh's vertical cells it may lie above the actor's feet that stand on it.
  static constexpr float MeshHeightPrecisionCells = 2.0f;
  static constexpr float AvoidScanInterval = 0.5f;  // s
  static constexpr std::size_t ExpectedListLength = 16;  // neighbours or corners

  // Side-stepping of neighbours; AI states switch it. Off by default, so only actors whose logic
  // asks for it step aside (the player's character never does by itself).
  bool EnableAvoiding = false;

  void Awake() override;
  // Refreshes the path on its timer and side-steps neighbours; the movement values clear as in
  // EntityBehaviour.
  void Update() override;

  // Ignored for null. Otherwise the path is computed at once and the refresh timer starts over.
  void SetPathfindingTarget(engine::Transform* target);
  void ResetPathfinding();
  // One frame's step along the path at `speed` m/s.
  void PathfindingMove(float speed);

  void SetSpeedMultiplier(float multiplyer);
  void ResetSpeedMultiplier() { _speedMultiplyer = 1.0f; }

  // Whether the mesh lies right under the object: the nearest mesh point within `range` has the
  // object's x and z and is not above it (beyond the mesh's vertical precision).
  bool IsAgentOnNavigationMesh(const engine::GameObject& agentObject, float range) const;

  engine::Transform* PathfindingTarget() const { return _pathfindingTarget.Get(); }
  bool PathfindingTargetExist() const { return _pathfindingTarget.Get() != nullptr; }
  bool PathExist() const { return _fullPathAviable; }
  float SpeedMultiplyer() const { return _speedMultiplyer; }
  float ScanRate() const { return _scanRate; }
  // The turning points still ahead, start and end excluded (for debug drawing and tests).
  const std::vector<engine::Vector3>& CurrentPath() const { return _currentPath; }
  // The neighbours found at the last avoidance scan (for debug drawing and measurements).
  const std::vector<engine::Ref<EntityBehaviour>>& AvoidTargets() const { return _avoidTargets; }

  // Authoring.
  void SetUpdatePath(bool updatePath) { _updatePath = updatePath; }
  void SetForecedMovement(bool forced) { _forecedMovement = forced; }
  void SetScanRate(float seconds) { _scanRate = seconds; }
  void SetAvoidSpeed(float speed) { _avoidSpeed = speed; }
  void SetAvoidRange(float range) { _avoidRange = range; }

 protected:
  void ProcessDeath() override;
  void UpdatePath();
  void Avoid();

  bool _updatePath = true;
  bool _forecedMovement = false;
  float _scanRate = 0.5f;   // s between path refreshes
  float _avoidSpeed = 1.0f;  // m/s
  float _avoidRange = 3.0f;  // m: neighbour search radius and side-step distance
  engine::Ref<engine::Transform> _pathfindingTarget;
  std::vector<engine::Ref<EntityBehaviour>> _avoidTargets;
  std::vector<engine::Vector3> _currentPath;
  engine::NavMeshPath _path;
  MyTimer _avoidTimer{AvoidScanInterval, AvoidScanInterval};
  MyTimer _pathTimer;
  float _speedMultiplyer = 1.0f;
  bool _fullPathAviable = false;
  bool _onNavigationMeshArea = false;
};
