#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

namespace engine::testing {

// A world with a physics system and the game's layer names.
class PhysicsFixture : public ::testing::Test {
 protected:
  static constexpr int Solid = 8;
  static constexpr int Ally = 9;
  static constexpr int Enemy = 10;
  static constexpr int IgnoreEntity = 11;

  static LayerSettings GameLayers() {
    LayerSettings layers;
    layers.names[0] = "Default";
    layers.names[Solid] = "Solid";
    layers.names[Ally] = "Ally";
    layers.names[Enemy] = "Enemy";
    layers.names[IgnoreEntity] = "IgnoreEntity";
    for (int other : {Ally, Enemy, IgnoreEntity}) layers.SetCollision(IgnoreEntity, other, false);
    return layers;
  }

  explicit PhysicsFixture(const PhysicsSettings& settings = {})
      : physics(world->AddSystem<PhysicsWorld>(GameLayers(), settings)) {}

  BoxCollider& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = Solid) {
    GameObject& object = world.Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize(size);
    return box;
  }

  // A 40 x 40 m floor whose top is at y = 0.
  BoxCollider& Floor() { return Box("Floor", {0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f}); }

  // A 2 m controller of radius 0.5 whose feet are at `feet`.
  CharacterController& Controller(const std::string& name, const Vector3& feet, int layer = Enemy) {
    GameObject& object = world.Create(name);
    object.SetLayer(layer);
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<CharacterController>();
    controller.SetCenter({0.0f, 1.0f, 0.0f});
    return controller;
  }

  // Moves by `velocity` for `seconds`, one Move per frame with a little gravity, as actors do.
  void Walk(CharacterController& controller, const Vector3& velocity, float seconds) {
    const int frames = static_cast<int>(seconds / TestWorld::FrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) {
      controller.Move((velocity + Vector3(0.0f, -2.0f, 0.0f)) * TestWorld::FrameSeconds);
      world.Step();
    }
  }

  TestWorld world;
  PhysicsWorld& physics;
};

// Remembers the names of the colliders it heard entering.
class TriggerRecorder : public Behaviour {
 public:
  void OnTriggerEnter(Collider& other) override { entries.push_back(other.gameObject().Name()); }
  std::vector<std::string> entries;
};

}  // namespace engine::testing
