#pragma once

namespace engine {

class TypeRegistry;

// The UI components content may name.
void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
