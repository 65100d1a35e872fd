#pragma once

#include "engine/math/Vector.h"

namespace engine {

// The result of NavigationSystem::SamplePosition.
struct NavMeshHit {
  Vector3 position{0.0f, 0.0f, 0.0f};  // the nearest point on the mesh
  float distance = 0.0f;               // m, from the sampled point
  int area = 0;
  bool hit = false;
};

}  // namespace engine
