/*
 * Registers the core types under string names that are separate from the C++ names, so renaming a
 * class leaves its string unchanged.
 */
#include "game/core/CoreTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/ObjectPooler.h"
#include "game/core/PooledParticles.h"

void RegisterCoreTypes(engine::TypeRegistry& registry) {
  registry.Add<AuthoredLayerMask>("AuthoredLayerMask");
  registry.Add<Pool>("Pool");
  registry.Add<ObjectPooler>("ObjectPooler");
  registry.Add<PooledParticles>("PooledParticles");
}
