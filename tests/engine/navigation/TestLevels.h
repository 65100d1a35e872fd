#pragma once

#include <initializer_list>

#include "engine/core/ProjectSettings.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine::testing {

// Small levels for navigation tests, built from boxes on a floor whose top is at y = 0.
inline NavMeshBox Floor(float size) { return {{0.0f, -0.5f, 0.0f}, {size * 0.5f, 0.5f, size * 0.5f}}; }

// A wall standing on the floor, from its centre on the floor, its half length along x and z.
inline NavMeshBox Wall(float x, float z, float halfX, float halfZ, float height = 2.0f) {
  return {{x, height * 0.5f, z}, {halfX, height * 0.5f, halfZ}};
}

inline NavMeshSource Level(const char* name, std::initializer_list<NavMeshBox> boxes) {
  NavMeshSource source;
  source.name = name;
  source.boxes = boxes;
  return source;
}

}  // namespace engine::testing
