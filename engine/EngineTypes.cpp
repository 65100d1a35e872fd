#include "engine/EngineTypes.h"

#include "engine/physics/PhysicsTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) { RegisterPhysicsTypes(registry); }

}  // namespace engine
