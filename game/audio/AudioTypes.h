#pragma once

namespace engine {
class TypeRegistry;
}

// The sound classes content may name.
void RegisterSoundTypes(engine::TypeRegistry& registry);
