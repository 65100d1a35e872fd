#pragma once

#include "engine/math/Vector.h"

namespace engine {
class CharacterController;
class GameObject;
class World;
}  // namespace engine

namespace bench {

// The static scenery and standing characters the benchmarks build their arenas from.

// A box collider that never moves on `layer`: a floor, a wall, a pillar.
void AddSolidBox(engine::World& world, int layer, const engine::Vector3& centre, const engine::Vector3& size);

// A character controller whose capsule stands on the object's position.
engine::CharacterController& AddStandingCapsule(engine::GameObject& object, float radius, float height);

}  // namespace bench
