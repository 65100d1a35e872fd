/*
 * Sets up a benchmark world in dependency order: the seed and the project settings first, then the
 * layer table and type registry, and last the asset database and physics that are built from them.
 */
#include "bench/support/ShippedGame.h"

#include <stdexcept>
#include <string>

#include "engine/EngineTypes.h"
#include "engine/content/ContentErrors.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameTypes.h"

namespace bench {

ShippedGame::ShippedGame(std::uint64_t seed) {
  engine::Random::InitState(seed);
  engine::ContentErrors errors;
  const std::string project = std::string(DUSTLINE_CONTENT_ROOT) + "/project.json";
  engine::ProjectSettingsLoader::Load(project, _project, errors);
  // Stops before the layers or physics settings are used, so no benchmark runs on settings that
  // failed to load.
  if (!errors.Empty()) throw std::runtime_error(project + " does not load: " + errors.ToString());
  engine::LayerMask::SetLayerSettings(_project.layers);
  engine::RegisterEngineTypes(_registry);
  RegisterGameTypes(_registry);
  _assets = std::make_unique<engine::AssetDatabase>(_registry, DUSTLINE_CONTENT_ROOT, _project.layers);
  _world.AddSystem<engine::PhysicsWorld>(_project.layers, _project.physics);
}

}  // namespace bench
