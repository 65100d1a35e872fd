#pragma once

namespace engine {
class TypeRegistry;
}

// The player classes content may name. Needs RegisterEngineTypes and RegisterActorTypes first
// (the camera stages, their bases).
void RegisterPlayerTypes(engine::TypeRegistry& registry);
