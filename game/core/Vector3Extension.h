/*
 * Drops a vector's height, leaving its horizontal part at unchanged length.
 */
#pragma once

#include "engine/math/Vector.h"

struct Vector3Extension {
  static engine::Vector3 ExcludeY(const engine::Vector3& vector) { return {vector.x, 0.0f, vector.z}; }
};
