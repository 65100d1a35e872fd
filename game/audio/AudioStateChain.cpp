/*
 * Looks up pieces of music by name and checks that the names they give each other resolve. Since
 * every piece must name a follower, a chain that passes the check has no last piece and runs in a
 * loop.
 */
#include "game/audio/AudioStateChain.h"

#include <string>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeBuilder.h"

// The first match wins. The pointer goes into _states and holds only while that vector is
// unchanged.
const AudioState* AudioStateChain::Find(std::string_view name) const {
  for (const AudioState& state : _states) {
    if (state.Name() == name) return &state;
  }
  return nullptr;
}

void AudioStateChain::Check(engine::AssetCheck& check) const {
  for (std::size_t i = 0; i < _states.size(); ++i) {
    const AudioState& state = _states[i];
    const std::string place = "_states[" + std::to_string(i) + "]";
    if (!state.Clip()) check.Error(place + "._clip", "a piece needs a clip");
    // Find returns the earliest holder of a name, so with pieces named A, B, A the third finds the
    // first instead of itself, and the error falls on _states[2].
    if (Find(state.Name()) != &state) check.Error(place + "._name", "\"" + state.Name() + "\" names an earlier piece too");
    if (!Find(state.NextState())) check.Error(place + "._nextState", "no piece is named \"" + state.NextState() + "\"");
    if (!Find(state.TransitionState())) {
      check.Error(place + "._transitionState", "no piece is named \"" + state.TransitionState() + "\"");
    }
    if (state.TransitionTime() < 0.0f || state.TransitionTime() > 1.0f) {
      check.Error(place + "._transitionTime", "a fraction of the clip, from 0 to 1");
    }
  }
}

void AudioStateChain::Describe(engine::TypeBuilder<AudioStateChain>& type) {
  type.Field("_states", &AudioStateChain::_states).Check(&AudioStateChain::Check);
}
