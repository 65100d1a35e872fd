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
#include "game/ai/State.h"
#include "game/enemies/RoachBehaviour.h"
#include "tests/support/GameContentFixture.h"

namespace roach_testing {

using engine::Vector3;

// What a roach's machine went through: each state it entered and when (scaled seconds).
struct StateEntry {
  std::string state;
  float time = 0.0f;
};

// The shipped roach templates, with their assets, in small scenes of the test's own: a 60 x 60 m
// floor on the Solid layer under a camera, what the test adds, and the navigation mesh of it all.
class RoachFixture : public ::testing::Test {
 protected:
  RoachFixture() {
    content.LinkShipped("templates");
    content.LinkShipped("assets");
  }

  // `objects`: the scene's further objects, as JSON object descriptions separated by commas.
  void Load(const std::string& objects) {
    // The camera sees the whole floor: nothing is culled, so every body runs its physics each frame.
    content.Write("scenes/fixture.json", R"({"objects": [
      {"name": "Camera", "tag": "MainCamera", "position": [0, 100, 0], "rotation": [90, 0, 0],
       "components": [{"type": "Camera", "_farClipPlane": 300}]},
      {"name": "Floor", "layer": "Solid", "position": [0, -0.5, 0], "scale": [60, 1, 60],
       "components": [{"type": "BoxCollider"}]})" +
                                             (objects.empty() ? std::string() : ",\n" + objects) + "]}");
    content.BuildSceneWithNavigation("scenes/fixture.json");
  }

  engine::World& World() { return content.world.world(); }
  float Now() { return World().Time().Time(); }

  template <class T>
  T& Get(std::string_view name) {
    return content.Get<T>(name);
  }

  static std::string_view StateOf(const RoachBehaviour& roach) { return roach.StateMachine().CurrentState()->Name(); }

  bool StepUntil(const std::function<bool()>& done, float seconds) { return content.StepUntil(done, seconds); }

  // Steps until `roach` enters `state` (or `seconds` pass), recording every state it enters.
  bool RunUntilState(const RoachBehaviour& roach, std::string_view state, float seconds) {
    return StepUntil(
        [&] {
          Record(roach);
          return StateOf(roach) == state;
        },
        seconds);
  }

  std::vector<std::string> VisitedStates() const {
    std::vector<std::string> names;
    for (const StateEntry& entry : visited) names.push_back(entry.state);
    return names;
  }
  // When `state` was entered for the `nth` time (0 for the first); negative when it never was.
  float EnteredAt(std::string_view state, int nth = 0) const {
    for (const StateEntry& entry : visited) {
      if (entry.state == state && nth-- == 0) return entry.time;
    }
    return -1.0f;
  }

  engine::testing::GameContentFixture content{RegisterGameTypes};
  std::vector<StateEntry> visited;

  void Record(const RoachBehaviour& roach) {
    const std::string_view state = StateOf(roach);
    if (visited.empty() || visited.back().state != state) visited.push_back({std::string(state), Now()});
  }
};

// A stationary human of the shipped target template, as a scene object.
inline std::string Human(std::string_view name, const Vector3& at) {
  return R"({"template": "templates/target_human.json", "name": ")" + std::string(name) + R"(", "position": [)" +
         std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) + "]}";
}

// An instance of a shipped roach template; `overrides` is the inside of its overrides object.
inline std::string Roach(std::string_view templatePath, std::string_view name, const Vector3& at,
                         std::string_view overrides = "") {
  return R"({"template": ")" + std::string(templatePath) + R"(", "name": ")" + std::string(name) +
         R"(", "position": [)" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " + std::to_string(at.z) +
         R"(], "overrides": {)" + std::string(overrides) + "}}";
}

}  // namespace roach_testing
