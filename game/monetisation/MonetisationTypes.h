#pragma once

namespace engine {
class TypeRegistry;
}

// The monetisation and analytics components content may name.
void RegisterMonetisationTypes(engine::TypeRegistry& registry);
