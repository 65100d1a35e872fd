/*
 * Gives interface screens four sounds to trigger. Nothing is bound in code: Describe publishes the
 * play methods as operations for authored events, so there is nothing to unbind on destruction.
 */
#include "game/audio/AudioUIBasic.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"

void AudioUIBasic::Awake() {
  // A sound added to this class belongs in this list as well as in Describe.
  CreateController({&_buttonClickSound, &_weaponBoughtSound, &_notEnoughMoneySound, &_searchMatchSound});
}

void AudioUIBasic::Describe(engine::TypeBuilder<AudioUIBasic>& type) {
  type.Field("_buttonClickSound", &AudioUIBasic::_buttonClickSound)
      .Field("_weaponBoughtSound", &AudioUIBasic::_weaponBoughtSound)
      .Field("_notEnoughMoneySound", &AudioUIBasic::_notEnoughMoneySound)
      .Field("_searchMatchSound", &AudioUIBasic::_searchMatchSound)
      .Operation("PlayClickSound", &AudioUIBasic::PlayClickSound)
      .Operation("PlayBoughtSound", &AudioUIBasic::PlayBoughtSound)
      .Operation("PlayNotEnoughMoneySound", &AudioUIBasic::PlayNotEnoughMoneySound)
      .Operation("PlaySearchSound", &AudioUIBasic::PlaySearchSound);
}
