#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

enum class NavMeshPathStatus {
  Complete,  // the corners reach the goal
  Partial,   // the goal is unreachable: the corners end at the reachable point nearest to it
  Invalid,   // no mesh near the start: no corners
};

// The result of NavigationSystem::CalculatePath. Keep one per agent and pass it to every query:
// the corner list keeps its storage between calls, so refreshing a path does not allocate.
class NavMeshPath {
 public:
  // On the mesh, from the start to the end, both included.
  const std::vector<Vector3>& Corners() const { return _corners; }
  NavMeshPathStatus Status() const { return _status; }
  // Room for this many corners, so an agent's first long paths need not grow the list.
  void Reserve(std::size_t corners) { _corners.reserve(corners); }
  void ClearCorners() {
    _corners.clear();
    _status = NavMeshPathStatus::Invalid;
  }

 private:
  friend class NavigationSystem;

  std::vector<Vector3> _corners;
  NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
};

}  // namespace engine
