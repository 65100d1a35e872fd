#pragma once

namespace engine {
class TypeRegistry;
}

// The game-flow components content may name.
void RegisterFlowTypes(engine::TypeRegistry& registry);
