#pragma once

namespace engine {
class TypeRegistry;
}

// The level goals, spawners and triggers content may name. Needs RegisterActorTypes first (the
// spawners' hosts are actor stats).
void RegisterLevelTypes(engine::TypeRegistry& registry);
