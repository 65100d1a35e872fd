#pragma once

#include <vector>

#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Behaviour;
}  // namespace engine

struct AudioData;

// The sound player of one sound-emitting object: plays sound assets through its audio source,
// with the asset's shared rate limit timed by a routine of its host.
//
// Every play is refused unless the host is active and enabled, the asset and its clip are there
// and the asset may play (CanPlay). If the host stops while a limit is running, the asset is freed
// at once rather than left silent for every other player.
class AudioController {
 public:
  AudioController(engine::AudioSource& source, engine::Behaviour& machine) : Source(&source), Machine(&machine) {}

  void AddClip(const AudioData* clip);
  // Replaces what the source plays.
  void PlayClip(const AudioData* clip);
  void PlayClipDelayed(const AudioData* clip, float delay);
  // An overlapping one-shot: the source's own clip keeps playing.
  void PlayClipOnce(const AudioData* clip);
  // Silences the source only if it holds this asset's clip.
  void TryStopClip(const AudioData* clip);
  void StopSound();

  engine::AudioSource* Source;
  engine::Behaviour* Machine;

 private:
  bool PassesGuard(const AudioData* clip) const;
  void StartRateLimit(const AudioData* clip);
  engine::Routine SoundDeley(const AudioData* clip);

  std::vector<const AudioData*> _clips;
};
