#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettingsLoader.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/World.h"

namespace bench {

// A fresh world under the shipped game's rules, for benchmarks that build their own arena from the
// real templates: content/project.json's layers and physics, every engine and game class
// registered, and the shipped content folder behind the assets. Random is seeded first, so every
// run of a benchmark meets the same arena.
class ShippedGame {
 public:
  // Throws when content/project.json does not load.
  explicit ShippedGame(std::uint64_t seed);

  const engine::ProjectSettings& Project() const { return _project; }
  engine::AssetDatabase& Assets() const { return *_assets; }
  engine::World& World() { return _world; }

 private:
  engine::ProjectSettings _project;
  engine::TypeRegistry _registry;
  std::unique_ptr<engine::AssetDatabase> _assets;
  engine::World _world;
};

}  // namespace bench
