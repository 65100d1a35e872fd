#pragma once

#include <string_view>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class TemplateRef;
}  // namespace engine

// The weapons' short cuts to the level's object pools for their projectiles and effects. A scene
// without an ObjectPooler shows no projectiles and no effects, and says nothing of it: shots are
// decided without them.
struct EffectPools {
  static constexpr std::string_view BloodTag = "BloodFX";

  // Makes a pool of `size` copies under the template's name unless one exists.
  static void Ensure(const engine::TemplateRef& effect, int size);
  // A copy from the pool under the template's name at `position`, unrotated; null without one.
  static engine::GameObject* Spawn(const engine::TemplateRef& effect, const engine::Vector3& position);
  // Blood belongs to the level's effects: a level that pools none shows none.
  static engine::GameObject* SpawnBlood(const engine::Vector3& position);
};
