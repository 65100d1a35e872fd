#pragma once

namespace engine {
class TypeRegistry;
}

// The AI states content may name (the roach and alpha states). Polymorphic: templates author them
// by type name.
void RegisterAiTypes(engine::TypeRegistry& registry);
