#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

// Navigation areas: each polygon of a mesh belongs to one, and queries take a mask of the areas
// they may use (bit i for area i).
struct NavMeshAreas {
  static constexpr int Walkable = 0;
  // Areas 0 to Count - 1; Detour keeps polygon flags in 16 bits.
  static constexpr int Count = 16;
  static constexpr std::uint32_t AllAreas = 0xFFFFFFFFu;
};

// A solid box in world space. Its walkable faces (those no steeper than the agent's maximum
// slope) become floor; the rest blocks.
struct NavMeshBox {
  Vector3 center{0.0f, 0.0f, 0.0f};       // m
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};  // m, along the box's own axes
  Quaternion rotation = QuaternionIdentity;
  int area = NavMeshAreas::Walkable;      // area of the floor the box makes
};

// A solid triangle in world space, wound so that Cross(b - a, c - a) points out of its solid side
// (clockwise seen from that side, as in our left-handed space). An upward-facing triangle is floor.
struct NavMeshTriangle {
  Vector3 a;
  Vector3 b;
  Vector3 c;
  int area = NavMeshAreas::Walkable;
};

// The static solid geometry a navigation mesh is built from. The scene loader fills it from the
// static solid colliders on the navigation source layers.
struct NavMeshSource {
  std::string name;  // for log messages, usually the scene key; not part of the geometry
  std::vector<NavMeshBox> boxes;
  std::vector<NavMeshTriangle> triangles;
};

}  // namespace engine
