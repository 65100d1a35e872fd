#pragma once

#include "engine/render/Bounds.h"

namespace engine {
class BoxCollider;
}

struct BoxColliderExtensions {
  // The world-space axis-aligned box around the collider, through its object's position, rotation
  // and scale; whether or not the collider is enabled or in physics.
  static engine::Bounds WorldBounds(const engine::BoxCollider& collider);
};
