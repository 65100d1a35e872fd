#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

struct NavMeshDebugPolygon {
  std::uint32_t firstVertex = 0;  // index into NavMeshDebugDump::vertices
  std::uint32_t vertexCount = 0;
  int area = 0;
};

// The polygons of a navigation mesh for a front end to draw. Vertices are the polygon corners in
// world space, in order round each polygon; their heights are the coarse mesh's (within a cell
// height or two of the floor), which is what an outline needs.
struct NavMeshDebugDump {
  std::vector<Vector3> vertices;
  std::vector<NavMeshDebugPolygon> polygons;
};

}  // namespace engine
