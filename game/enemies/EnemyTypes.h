#pragma once

namespace engine {
class TypeRegistry;
}

// The enemy kinds content may name. Needs RegisterActorTypes and RegisterAiTypes first (their
// bases and their states).
void RegisterEnemyTypes(engine::TypeRegistry& registry);
