#pragma once

namespace engine {
class TypeRegistry;
}

// The player classes content may name. Needs RegisterActorTypes first (their bases).
void RegisterPlayerTypes(engine::TypeRegistry& registry);
