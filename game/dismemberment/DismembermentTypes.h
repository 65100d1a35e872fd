#pragma once

namespace engine {
class TypeRegistry;
}

// Body pieces that enemies lose as they are hurt, and the severed copies that fly off.
void RegisterDismembermentTypes(engine::TypeRegistry& registry);
