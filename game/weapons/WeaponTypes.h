#pragma once

namespace engine {
class TypeRegistry;
}

// The weapon components content may name (the weapon data asset is registered with the other
// data assets in RegisterGameTypes).
void RegisterWeaponTypes(engine::TypeRegistry& registry);
