#pragma once

namespace engine {
class TypeRegistry;
}

namespace app {

// Every class content may name, the engine's and the game's: what the front ends load scenes with.
void RegisterContentTypes(engine::TypeRegistry& registry);

}  // namespace app
