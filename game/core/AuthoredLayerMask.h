#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

// A layer mask as content writes it: layer names from the project's table, {"Layers": ["Solid"]}.
// The mask follows the table, as GameConstants' masks do; a name the table lacks adds nothing.
struct AuthoredLayerMask {
  static void Describe(engine::TypeBuilder<AuthoredLayerMask>& type);

  std::uint32_t Value() const;

  std::vector<std::string> Layers;
};
