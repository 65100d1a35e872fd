#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/core/IPooledObject.h"
#include "tests/support/GameContentFixture.h"

namespace leveltest {

// The stand-in enemy of these tests: counts its spawns and comes back from a pool with full
// health, as every pooled enemy kind does.
class StandInMob : public engine::Behaviour, public IPooledObject {
 public:
  int spawns = 0;
  void OnObjectSpawn() override {
    ++spawns;
    if (auto* stats = GetComponent<EntityStats>()) stats->ResetHealth();
  }
};

// Counts the calls authored events make to it, and names the object the last event passed.
class CallCounter : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<CallCounter>& type) {
    type.Operation("Count", &CallCounter::Count).Operation("CountObject", &CallCounter::CountObject);
  }
  int calls = 0;
  std::string lastObject;
  void Count() { ++calls; }
  void CountObject(engine::GameObject* object) {
    ++calls;
    lastObject = object ? object->Name() : "none";
  }
};

inline void RegisterStandIns(engine::TypeRegistry& registry) {
  registry.Add<StandInMob>("StandInMob");
  registry.Add<CallCounter>("CallCounter");
}

// An enemy of 10 health worth 1 point that switches off 0.25 s after its death.
inline constexpr const char* MobTemplate = R"({ "name": "Mob", "layer": "Enemy", "components": [
  { "type": "EntityStats", "_type": "Enemy", "_objectType": "Roach", "_maxHealth": 10, "_disableTime": 0.25 },
  { "type": "EnemyBehaviour" }, { "type": "StandInMob" } ] })";

// The player's character at the origin, with a controller for trigger volumes to notice.
inline constexpr const char* PlayerObject = R"({ "id": "player", "name": "Player", "layer": "Ally", "components": [
  { "type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0] },
  { "type": "EntityStats", "_type": "Player", "_maxHealth": 100, "_disableTime": 30 },
  { "type": "PlayerAimBehaviour" }, { "type": "PlayerBehaviour" } ] })";

inline constexpr const char* PoolerObject = R"({ "name": "Pooler", "components": [ { "type": "ObjectPooler" } ] })";

// Level content under test: every game class and the stand-in registered, the project's layers, a
// physics world, the mob template at templates/mob.json, and scenes built straight from JSON.
class LevelScene {
 public:
  LevelScene() { content.Write("templates/mob.json", MobTemplate); }

  // Builds the objects (a JSON list) as a scene; no frame runs.
  void Build(const std::string& objects) {
    content.Write("scenes/test.json", "{ \"objects\": [" + objects + "] }");
    engine::ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/test.json", errors);
    ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
    std::vector<engine::GameObject*> created;
    scene->Build(world(), nullptr, std::nullopt, created);
  }

  engine::World& world() { return content.world.world(); }
  void Step(int frames = 1) { content.world.Step(frames); }
  void StepSeconds(float seconds) { content.world.StepSeconds(seconds); }

  // The first object of that name, active or not.
  engine::GameObject& Named(const std::string& name) {
    for (const auto& object : world().Objects()) {
      if (object->Name() == name) return *object;
    }
    ADD_FAILURE() << "no object named " << name;
    return *world().Objects().front();
  }
  template <class T>
  T& Get(const std::string& name) {
    return *Named(name).GetComponent<T>();
  }
  // Objects of that name that are active in the scene.
  int ActiveCount(const std::string& name) {
    int count = 0;
    for (const auto& object : world().Objects()) count += object->Name() == name && object->ActiveInHierarchy();
    return count;
  }
  // Every spawn of a stand-in of that name so far.
  int Spawns(const std::string& name) {
    int spawns = 0;
    for (const auto& object : world().Objects()) {
      if (object->Name() != name) continue;
      if (const auto* mob = object->GetComponent<StandInMob>()) spawns += mob->spawns;
    }
    return spawns;
  }
  static void Kill(engine::GameObject& actor) {
    actor.GetComponent<EntityStats>()->TakeDamage(AttackInfo(1000.0f, nullptr, false));
  }

  engine::testing::GameContentFixture content{RegisterGameTypes, RegisterStandIns};
};

}  // namespace leveltest
