#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace engine::testing {

// A world for tests: a fixed seed and frames of a fixed length.
class TestWorld {
 public:
  static constexpr float FrameSeconds = 1.0f / 60.0f;

  explicit TestWorld(std::uint64_t seed = 12345) { Random::InitState(seed); }

  World& world() { return _world; }
  World* operator->() { return &_world; }

  GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr) {
    return _world.CreateGameObject(std::move(name), parent);
  }

  void Step(int frames = 1, float seconds = FrameSeconds) {
    for (int i = 0; i < frames; ++i) _world.Step(seconds);
  }

  // Steps until `seconds` of real time have passed.
  void StepSeconds(float seconds, float frameSeconds = FrameSeconds) {
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    Step(frames, frameSeconds);
  }

 private:
  World _world;
};

}  // namespace engine::testing
