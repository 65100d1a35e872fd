#pragma once

namespace engine {
class TypeRegistry;
}

// Every game class content may name: data assets, their records and the enums they use. The
// front ends, GameContent and dustline-content call it once; each game folder adds its classes.
void RegisterGameTypes(engine::TypeRegistry& registry);
