#pragma once

namespace engine {

class TypeRegistry;

// The physics components content may name.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace engine
