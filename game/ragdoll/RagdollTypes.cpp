/*
 * Registers the ragdoll components by name, so that content can create them once this has been
 * called.
 */
#include "game/ragdoll/RagdollTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/ragdoll/CustomPuppetController.h"
#include "game/ragdoll/KnockbackRagdoll.h"
#include "game/ragdoll/RagdollController.h"
#include "game/ragdoll/RagdollExplousion.h"

void RegisterRagdollTypes(engine::TypeRegistry& registry) {
  // Content refers to these exact strings, unusual spellings included.
  registry.Add<RagdollController>("RagdollController");
  registry.Add<KnockbackRagdoll>("KnockbackRagdoll");
  registry.Add<RagdollExplousion>("RagdollExplousion");
  registry.Add<CustomPuppetController>("CustomPuppetController");
}
