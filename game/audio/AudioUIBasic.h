#pragma once

#include <memory>

#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

// Interface sounds, played by authored events of buttons and screens (a purchase, a refusal for
// want of money, a match found).
class AudioUIBasic final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioUIBasic>& type);

  void PlayClickSound() { PlayOnce(_buttonClickSound); }
  void PlayBoughtSound() { PlayOnce(_weaponBoughtSound); }
  void PlayNotEnoughMoneySound() { PlayOnce(_notEnoughMoneySound); }
  void PlaySearchSound() { PlayOnce(_searchMatchSound); }

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const AudioData> _buttonClickSound;
  std::shared_ptr<const AudioData> _weaponBoughtSound;
  std::shared_ptr<const AudioData> _notEnoughMoneySound;
  std::shared_ptr<const AudioData> _searchMatchSound;
};
