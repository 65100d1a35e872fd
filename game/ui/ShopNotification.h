#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class WeaponData;

namespace engine {
class Image;
template <class T>
class TypeBuilder;
}  // namespace engine

// A mark that tells the player, before the screen's first frame, that some watched weapon can be
// bought (affordable and not owned) or upgraded now: opaque white when so, invisible otherwise.
class ShopNotification : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<ShopNotification>& type);

  void Start() override;

 private:
  engine::Ref<engine::Image> _notificationImage;
  std::vector<std::shared_ptr<const WeaponData>> _weapons;
};
