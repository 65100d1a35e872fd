#include "game/audio/AudioDismemberment.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"

void AudioDismemberment::Awake() { CreateController({&_bodyPartBreakingSound}); }

void AudioDismemberment::Describe(engine::TypeBuilder<AudioDismemberment>& type) {
  type.Field("_bodyPartBreakingSound", &AudioDismemberment::_bodyPartBreakingSound)
      .Operation("HandleBodyPartBreaking", &AudioDismemberment::HandleBodyPartBreaking);
}
