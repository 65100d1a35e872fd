#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CollectableItem;

namespace engine {
class Animator;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The label over a collectable item: hidden until the item is picked up, then "+count" left
// floating where the item was, rising at _speed and fading over its last half second, switched
// off _disableTime seconds after the pickup.
class ItemPickupInfo : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ItemPickupInfo>& type);

  static constexpr float FadeSeconds = 0.5f;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void HandleInterraction();

 private:
  void HandleCountChanged();
  engine::Routine DisableObject();

  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _text;
  float _disableTime = 4.0f;  // s
  float _speed = 1.0f;        // m/s
  engine::Ref<CollectableItem> _item;
  engine::Ref<engine::Animator> _animator;
  float _fadeLeft = -1.0f;  // s of the fade still to go; negative before it starts
};
