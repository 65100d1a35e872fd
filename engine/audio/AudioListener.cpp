/*
 * Adds the listener to its world's audio system when live and removes it otherwise.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioListener::OnLiveChanged(bool live) {
  AudioSystem& system = AudioSystem::Of(world());
  if (live) {
    system.Add(*this);
  } else {
    system.Remove(*this);
  }
}

}  // namespace engine
