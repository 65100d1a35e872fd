#pragma once

namespace engine {
class TypeRegistry;
}

// The sound classes content may name.
void RegisterAudioTypes(engine::TypeRegistry& registry);
