#pragma once

namespace engine {
class TypeRegistry;
}

// The core runtime classes content may name.
void RegisterCoreTypes(engine::TypeRegistry& registry);
