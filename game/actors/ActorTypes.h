#pragma once

namespace engine {
class TypeRegistry;
}

// The actor classes content may name.
void RegisterActorTypes(engine::TypeRegistry& registry);
