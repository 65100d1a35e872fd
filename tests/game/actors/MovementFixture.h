#pragma once

#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/navigation/NavMeshSourceCollector.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/actors/EntityPathfinder.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "tests/support/TestWorld.h"

namespace movement_testing {

using engine::Vector3;

// A path follower that walks whenever `walking` is set, as an AI state would.
class Walker : public EntityPathfinder {
 public:
  void Update() override {
    EntityPathfinder::Update();
    if (walking) PathfindingMove(speed);
  }

  bool walking = true;
  float speed = 3.0f;  // m/s
};

inline Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}
inline float GroundDistance(const Vector3& a, const Vector3& b) { return engine::Distance(Flat(a), Flat(b)); }

// A world with physics and navigation; levels are boxes on the Solid layer over a floor whose
// top is at y = 0, and actors are 1.8 m capsules of the navigation agent's radius. The Solid, Ally
// and Enemy layers have their names.
class MovementFixture : public ::testing::Test {
 protected:
  static constexpr float ActorHeight = 1.8f;
  static constexpr float ActorRadius = 0.4f;

  MovementFixture() {
    // The masks that go by layer names (the enemies' searches, the ground under ControllerPhysics)
    // find the layers the project's table names.
    engine::LayerSettings layers;
    layers.names[GameConstants::SolidLayerIndex] = GameConstants::SolidLayerName;
    layers.names[GameConstants::AllyLayerIndex] = GameConstants::AllyLayerName;
    layers.names[GameConstants::EnemyLayerIndex] = GameConstants::EnemyLayerName;
    engine::LayerMask::SetLayerSettings(layers);
    world->AddSystem<engine::PhysicsWorld>();
    AddBox("floor", {0, -0.5f, 0}, {40, 1, 40});
  }

  engine::GameObject& AddBox(const char* name, const Vector3& centre, const Vector3& size) {
    engine::GameObject& object = world.Create(name);
    object.SetLayer(GameConstants::SolidLayerIndex);
    object.transform().SetPosition(centre);
    object.AddComponent<engine::BoxCollider>().SetSize(size);
    return object;
  }

  // A 2 m wall standing on the floor, from its centre and its lengths along x and z.
  void AddWall(float x, float z, float lengthX, float lengthZ) { AddBox("wall", {x, 1, z}, {lengthX, 2, lengthZ}); }

  void BuildNavigation() {
    auto& navigation = world->AddSystem<engine::NavigationSystem>();
    const engine::NavMeshSource source = engine::CollectNavMeshSource(
        world.world(), engine::LayerMask::MaskOf(GameConstants::SolidLayerIndex), "movement test");
    ASSERT_EQ(navigation.LoadMesh(source, engine::NavigationSettings{}), engine::NavMeshLoadResult::Built);
  }

  // The object's origin sits `pivotHeight` above its feet (0 for a pivot at the feet). `Extras`
  // are components the actor finds at creation, added before it.
  template <class Actor = Walker, class... Extras>
  Actor& MakeActor(const char* name, const Vector3& feet, int layer = GameConstants::EnemyLayerIndex,
                   float pivotHeight = 0.0f) {
    engine::GameObject& object = world.Create(name);
    object.SetActive(false);
    object.SetLayer(layer);
    object.transform().SetPosition(feet + Vector3(0, pivotHeight, 0));
    auto& controller = object.AddComponent<engine::CharacterController>();
    controller.SetRadius(ActorRadius);
    controller.SetHeight(ActorHeight);
    controller.SetCenter({0, ActorHeight * 0.5f - pivotHeight, 0});
    EntityStats& stats = object.AddComponent<EntityStats>();
    stats.SetMaxHealth(10);
    stats.SetType(layer == GameConstants::AllyLayerIndex ? EntityType::Player : EntityType::Enemy);
    (object.AddComponent<Extras>(), ...);
    Actor& actor = object.AddComponent<Actor>();
    object.SetActive(true);
    return actor;
  }

  engine::Transform& MakeMarker(const Vector3& position) {
    engine::GameObject& object = world.Create("marker");
    object.transform().SetPosition(position);
    return object.transform();
  }

  engine::testing::TestWorld world;
};

}  // namespace movement_testing
