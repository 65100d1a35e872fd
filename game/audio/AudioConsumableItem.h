#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ConsumableItem;

// A pickup's sound. With _resetParentOnPickup the sound's object leaves the pickup as it is taken,
// so the sound plays out after the pickup hides itself.
class AudioConsumableItem final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioConsumableItem>& type);

  void HandlePickup();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<ConsumableItem> _item;
  bool _resetParentOnPickup = false;
  std::shared_ptr<const AudioData> _pickSound;
};
