#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/ObjectTree.h"
#include "engine/core/World.h"
#include "game/GameTypes.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/ai/State.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace ally_testing {

using engine::Vector3;

inline std::string At(const Vector3& at) {
  return "[" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "]";
}

// The shipped ally templates beside a player's character that stands still (no input, no aim) at
// the origin facing +Z, with its two follow points, on a 60 x 60 m floor with its navigation mesh.
// Enemies are dummies that never act: 1000 health, priority as given, a controller of radius 0.4.
class AllyFixture : public GameStateTest {
 protected:
  static constexpr const char* Melee = "templates/melee_ally.json";
  static constexpr const char* Ranger = "templates/ranger_ally.json";

  AllyFixture() {
    content.LinkShipped("templates");
    content.LinkShipped("assets");
    content.Write("fixture/dummy.json", DummyTemplate("EnemyBehaviour"));
    content.Write("fixture/head_crab.json", DummyTemplate("HeadCrabBehaviour"));
  }

  // `objects`: the scene's further objects, as JSON object descriptions separated by commas.
  void Load(const std::string& objects) {
    content.Write("scenes/fixture.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 100, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "_farClipPlane": 300}]},
      {"name": "Floor", "layer": "Solid", "position": [0, -0.5, 0], "scale": [60, 1, 60],
       "components": [{"type": "BoxCollider"}]},
      {"id": "player", "name": "Player", "layer": "Ally", "components": [
        {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
        {"type": "EntityStats", "_type": "Player", "_objectType": "Human", "_maxHealth": 100, "_disableTime": 30},
        {"type": "PlayerBehaviour", "_rangerPoint": "rangerPoint", "_meleePoint": "meleePoint"}],
       "children": [{"id": "rangerPoint", "name": "Ranger Point", "position": [1.5, 0, -1.5]},
                    {"id": "meleePoint", "name": "Melee Point", "position": [-1.5, 0, -1]}]})" +
                                             (objects.empty() ? std::string() : ",\n" + objects) + "]}");
    content.BuildSceneWithNavigation("scenes/fixture.json");
  }

  engine::World& World() { return content.world.world(); }
  float Now() { return World().Time().Time(); }
  void Step(int frames = 1) { content.world.Step(frames); }
  void StepSeconds(float seconds) { content.world.StepSeconds(seconds); }

  template <class T>
  T& Get(std::string_view name) {
    return content.Get<T>(name);
  }

  static std::string_view StateOf(const BaseAllyBehaviour& ally) { return ally.StateMachine().CurrentState()->Name(); }

  bool StepUntil(const std::function<bool()>& done, float seconds) { return content.StepUntil(done, seconds); }

  // Every state `ally` enters while `seconds` pass (or until `done` holds), in order.
  std::vector<std::string> StatesOver(const BaseAllyBehaviour& ally, float seconds,
                                      const std::function<bool()>& done = [] { return false; }) {
    std::vector<std::string> states{std::string(StateOf(ally))};
    StepUntil(
        [&] {
          if (StateOf(ally) != states.back()) states.emplace_back(StateOf(ally));
          return done();
        },
        seconds);
    return states;
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};

 private:
  static std::string DummyTemplate(const std::string& behaviour) {
    return R"({"name": "Dummy", "layer": "Enemy", "components": [
      {"type": "CharacterController", "_center": [0, 0.5, 0], "_radius": 0.4, "_height": 1},
      {"type": "EntityStats", "_type": "Enemy", "_objectType": "Roach", "_maxHealth": 1000, "_disableTime": 1},
      {"type": "ControllerPhysics", "UseGravity": true, "GravityStrength": 1, "CanTakeForce": true,
       "GroundDrag": 1, "AirDrag": 0.2},
      {"type": ")" + behaviour + R"(", "CanFindTarget": false}]})";
  }
};

// An instance of a shipped ally template; `overrides` is the inside of its overrides object.
inline std::string Ally(std::string_view templatePath, std::string_view name, const Vector3& at,
                        std::string_view overrides = "") {
  return R"({"template": ")" + std::string(templatePath) + R"(", "name": ")" + std::string(name) +
         R"(", "position": )" + At(at) + R"(, "overrides": {)" + std::string(overrides) + "}}";
}

// A dummy enemy of the given priority; `kind` "dummy" or "head_crab".
inline std::string Enemy(std::string_view name, const Vector3& at, int priority = 1,
                         std::string_view kind = "dummy") {
  const std::string behaviour = kind == "head_crab" ? "HeadCrabBehaviour" : "EnemyBehaviour";
  return R"({"template": "fixture/)" + std::string(kind) + R"(.json", "name": ")" + std::string(name) +
         R"(", "position": )" + At(at) + R"(, "overrides": {")" + behaviour +
         "._priority\": " + std::to_string(priority) + "}}";
}

// A wall on the Solid layer: `size` metres, its centre at `at` raised to half its height.
inline std::string Wall(std::string_view name, const Vector3& at, const Vector3& size) {
  return R"({"name": ")" + std::string(name) + R"(", "layer": "Solid", "position": )" +
         At({at.x, size.y * 0.5f, at.z}) + R"(, "scale": )" + At(size) + R"(, "components": [{"type": "BoxCollider"}]})";
}

}  // namespace ally_testing
