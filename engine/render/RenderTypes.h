#pragma once

namespace engine {

class TypeRegistry;

// The render components and records content may name.
void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
