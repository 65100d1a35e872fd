/*
 * Registers the level manager's type under the name content uses.
 */
#include "game/flow/FlowTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/flow/LevelManager.h"

void RegisterFlowTypes(engine::TypeRegistry& registry) { registry.Add<LevelManager>("LevelManager"); }
