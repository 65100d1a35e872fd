#pragma once

namespace engine {

class TypeRegistry;

// The animation components and data assets content may name.
void RegisterAnimationTypes(TypeRegistry& registry);

}  // namespace engine
