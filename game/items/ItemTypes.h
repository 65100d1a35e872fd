#pragma once

namespace engine {
class TypeRegistry;
}

// The in-level loot classes: pickups, chests, the loot distribution and the crate effects.
void RegisterItemTypes(engine::TypeRegistry& registry);
