#pragma once

namespace engine {

class TypeRegistry;

// Every engine class content may name; front ends and the content validator call it once.
void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine
