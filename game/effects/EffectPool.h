#pragma once

#include "engine/content/TemplateRef.h"

// The shared pools of actors' effects (decals, death particles): each actor adds one copy of its
// effect's template, under the template's name, until the pool holds MaxCount; so the pool grows
// with the level's cast and stops at the cap, and the pool's own reuse rule takes over from there.
class EffectPool {
 public:
  static constexpr int MaxCount = 15;

  // Nothing without an object pooler or a template.
  static void GrowByOne(const engine::TemplateRef& effect);
};
