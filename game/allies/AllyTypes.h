#pragma once

namespace engine {
class TypeRegistry;
}

// The allies content may name. Needs RegisterActorTypes and RegisterAiTypes first (their bases and
// their states).
void RegisterAllyTypes(engine::TypeRegistry& registry);
