#pragma once

namespace engine {
class TypeRegistry;
}

// The screen components and records content may name: the shop, upgrade and inventory screens.
void RegisterGameUiTypes(engine::TypeRegistry& registry);
