#pragma once

namespace engine {

class TypeRegistry;

// The virtual camera components and the pipeline stages content may name.
void RegisterCameraTypes(TypeRegistry& registry);

}  // namespace engine
