#pragma once

namespace engine {
class TypeRegistry;
}

// The game's layer over the puppet: ragdoll switches, death knock-back and set-piece blasts.
void RegisterRagdollTypes(engine::TypeRegistry& registry);
