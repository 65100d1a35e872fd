#pragma once

#include "engine/math/Vector.h"

class EntityBehaviour;

// Where an actor's character controller puts its surface, for weapons that aim at or place things
// on it. An actor without a controller is a point at its position.
struct ActorBounds {
  // The controller's radius (m, before scale); 0 without one.
  static float Radius(const EntityBehaviour& actor);
  // World height of the lowest and highest point of the controller's capsule.
  static float Bottom(const EntityBehaviour& actor);
  static float Top(const EntityBehaviour& actor);
  // The middle of the capsule, where a shot at the actor aims.
  static engine::Vector3 Centre(const EntityBehaviour& actor);
};
