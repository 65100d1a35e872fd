/*
 * Declares the one call that registers the effect components' types.
 */
#pragma once

namespace engine {
class TypeRegistry;
}

void RegisterEffectsTypes(engine::TypeRegistry& registry);
