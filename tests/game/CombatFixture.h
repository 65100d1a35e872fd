/*
 * Gives combat tests a world with a floor and the helpers that fill it, either from JSON written
 * to the content folder or from components added in code. The helpers all reach the same world
 * through the `content` member. Building an object runs no frame, so a test calls Step or
 * StepSeconds before it expects anything that happens over time.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/World.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/GameTypes.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "game/core/GameConstants.h"
#include "tests/support/GameContentFixture.h"

// A small combat arena: the project's layers, every engine and game class, physics over a floor
// whose top is at y = 0, a scratch content folder for weapon assets and templates, and actors
// built in code as 1.8 m capsules standing on their feet.
class CombatFixture : public ::testing::Test {
 protected:
  static constexpr float ActorRadius = 0.4f;
  static constexpr float ActorHeight = 1.8f;

  // The box is 1 m thick and centred at y = -0.5, so its upper face lies at -0.5 + 0.5 = 0.
  // `content` is already built when this body runs, so AddBox has a world to work in.
  CombatFixture() { AddBox("floor", {0, -0.5f, 0}, {80, 1, 80}); }

  engine::World& world() { return content.world.world(); }
  void Step(int frames = 1) { content.world.Step(frames); }
  void StepSeconds(float seconds) { content.world.StepSeconds(seconds); }
  float Now() { return world().Time().Time(); }

  // assets/weapons/<file>.json: a weapon of kind `name` and animation class `type`; `fields` are
  // further JSON members ("_damage": 20, ...).
  std::string WriteWeapon(const std::string& file, const std::string& name, const std::string& type,
                          const std::string& fields) {
    const std::string path = "assets/weapons/" + file + ".json";
    // The three strings are pasted in unescaped, so they must already be valid inside JSON.
    // `fields` takes no leading comma: it is put in front here, and left out when `fields` is
    // empty.
    content.Write(path, R"({"type": "WeaponData", "_name": ")" + name + R"(", "_type": ")" + type + "\"" +
                            (fields.empty() ? "" : ", " + fields) + "}");
    return path;
  }

  engine::GameObject& Spawn(const std::string& path, const std::string& json, const engine::Vector3& position = {}) {
    content.Write(path, json);
    const engine::TemplateRef loaded = content.assets->LoadTemplate(path);
    // ASSERT_TRUE would not compile here, because it returns without a value and this function
    // must give back a reference.
    EXPECT_TRUE(loaded) << path;
    return *loaded.Instantiate(world(), position, engine::QuaternionIdentity);
  }

  engine::GameObject& AddBox(const char* name, const engine::Vector3& centre, const engine::Vector3& size,
                             int layer = GameConstants::SolidLayerIndex) {
    engine::GameObject& box = content.world.Create(name);
    box.SetLayer(layer);
    box.transform().SetPosition(centre);
    box.AddComponent<engine::BoxCollider>().SetSize(size);
    return box;
  }

  template <class Actor = EntityBehaviour>
  Actor& MakeActor(const char* name, const engine::Vector3& feet, float health = 100.0f,
                   int layer = GameConstants::EnemyLayerIndex, EntityType side = EntityType::Enemy) {
    engine::GameObject& object = content.world.Create(name);
    // The object is off while it is put together and goes on only once layer, position, capsule,
    // health and side are set, so nothing that runs on activation meets a half-built actor.
    object.SetActive(false);
    object.SetLayer(layer);
    object.transform().SetPosition(feet);
    auto& controller = object.AddComponent<engine::CharacterController>();
    controller.SetRadius(ActorRadius);
    controller.SetHeight(ActorHeight);
    // The centre sits half the height, 0.9 m, above the object's position, which makes that
    // position the feet.
    controller.SetCenter({0, ActorHeight * 0.5f, 0});
    EntityStats& stats = object.AddComponent<EntityStats>();
    stats.SetMaxHealth(health);
    stats.SetType(side);
    Actor& actor = object.AddComponent<Actor>();
    object.SetActive(true);
    return actor;
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
};
