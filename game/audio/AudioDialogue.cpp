/*
 * Registers two content-set sounds with its player as it wakes, and publishes two operations that
 * can be called by name.
 */
#include "game/audio/AudioDialogue.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"

void AudioDialogue::Awake() { CreateController({&_inSound, &_outSound}); }

void AudioDialogue::Describe(engine::TypeBuilder<AudioDialogue>& type) {
  type.Field("_inSound", &AudioDialogue::_inSound)
      .Field("_outSound", &AudioDialogue::_outSound)
      .Operation("PlayInSound", &AudioDialogue::PlayInSound)
      .Operation("PlayOutSound", &AudioDialogue::PlayOutSound);
}
