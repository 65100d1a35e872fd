/*
 * Builds the fixed boxes and upright capsules of benchmark arenas by adding one configured
 * component to a game object.
 */
#include "bench/support/BenchBodies.h"

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"

namespace bench {

void AddSolidBox(engine::World& world, int layer, const engine::Vector3& centre, const engine::Vector3& size) {
  engine::GameObject& object = world.CreateGameObject("Box");
  object.SetLayer(layer);
  object.transform().SetPosition(centre);
  object.AddComponent<engine::BoxCollider>().SetSize(size);
}

engine::CharacterController& AddStandingCapsule(engine::GameObject& object, float radius, float height) {
  auto& controller = object.AddComponent<engine::CharacterController>();
  controller.SetRadius(radius);
  controller.SetHeight(height);
  // Raising the centre by half the height puts the capsule's lowest point at the object's origin:
  // a height of 2 gives a centre at y = 1.
  controller.SetCenter({0.0f, height * 0.5f, 0.0f});
  return controller;
}

}  // namespace bench
