/*
 * Adds the ally behaviours and the mutation handler to the registry under the names content uses,
 * so changing a string breaks content that still has the old one.
 */
#include "game/allies/AllyTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/allies/AllyMutationHandler.h"
#include "game/allies/MeleeAllyBehaviour.h"
#include "game/allies/RangerAllyBehaviour.h"

void RegisterAllyTypes(engine::TypeRegistry& registry) {
  registry.Add<BaseAllyBehaviour>("BaseAllyBehaviour");
  registry.Add<MeleeAllyBehaviour>("MeleeAllyBehaviour");
  registry.Add<RangerAllyBehaviour>("RangerAllyBehaviour");
  registry.Add<AllyMutationHandler>("AllyMutationHandler");
}
