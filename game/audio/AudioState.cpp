/*
 * Describes one piece of music to the content system and gives its length in seconds.
 */
#include "game/audio/AudioState.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/TypeBuilder.h"

// Zero without a clip, which makes the transition point zero as well. With a 40 s clip and a
// transition time of 0.75, that point lies at 30 s.
float AudioState::ClipLength() const { return _clip ? _clip->length : 0.0f; }

void AudioState::Describe(engine::TypeBuilder<AudioState>& type) {
  type.Enum<StateType>({{"Action", StateType::Action}, {"NonAction", StateType::NonAction}})
      .Field("_name", &AudioState::_name)
      .Field("_clip", &AudioState::_clip)
      .Field("_type", &AudioState::_type)
      .Field("_nextState", &AudioState::_nextState)
      .Field("_transitionState", &AudioState::_transitionState)
      .Field("_transitionTime", &AudioState::_transitionTime);
}
