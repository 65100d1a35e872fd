#pragma once

namespace engine {

class TypeRegistry;

// The audio components, records and data assets content may name.
void RegisterAudioTypes(TypeRegistry& registry);

}  // namespace engine
