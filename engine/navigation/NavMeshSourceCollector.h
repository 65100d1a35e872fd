#pragma once

#include <cstdint>
#include <string>

#include "engine/navigation/NavMeshSource.h"

namespace engine {

class World;

// The static solid geometry of a world for the navigation mesh build: every live, solid box,
// sphere and capsule collider on the given layers that no dynamic rigid body moves. Spheres and
// capsules enter as their bounding boxes, which is as close as a voxel mesh tells apart anyway.
NavMeshSource CollectNavMeshSource(const World& world, std::uint32_t layerMask, std::string name);

}  // namespace engine
