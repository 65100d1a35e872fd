/*
 * Combines the bits of the authored layer names with bitwise or, so a repeated name changes
 * nothing and an empty list gives 0.
 */
#include "game/core/AuthoredLayerMask.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/LayerMask.h"

std::uint32_t AuthoredLayerMask::Value() const {
  std::uint32_t mask = 0;
  for (const std::string& name : Layers) mask |= engine::LayerMask::MaskOf(engine::LayerMask::NameToLayer(name));
  return mask;
}

void AuthoredLayerMask::Describe(engine::TypeBuilder<AuthoredLayerMask>& type) {
  type.Field("Layers", &AuthoredLayerMask::Layers);
}
