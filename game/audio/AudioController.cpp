#include "game/audio/AudioController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Behaviour.h"
#include "game/audio/AudioData.h"

void AudioData::Describe(engine::TypeBuilder<AudioData>& type) {
  type.Field("Sound", &AudioData::Sound)
      .Field("Volume", &AudioData::Volume)
      .Field("Loop", &AudioData::Loop)
      .Field("PlayRateLimit", &AudioData::PlayRateLimit);
}

void AudioController::AddClip(const AudioData* clip) {
  if (clip) _clips.push_back(clip);
}

bool AudioController::PassesGuard(const AudioData* clip) const {
  return Machine->IsActiveAndEnabled() && clip && clip->Sound && clip->CanPlay;
}

void AudioController::PlayClip(const AudioData* clip) { PlayClipDelayed(clip, 0.0f); }

void AudioController::PlayClipDelayed(const AudioData* clip, float delay) {
  if (!PassesGuard(clip)) return;
  StartRateLimit(clip);
  Source->SetClip(clip->Sound);
  Source->SetLoop(clip->Loop);
  Source->SetVolume(clip->Volume);
  Source->PlayDelayed(delay);
}

void AudioController::PlayClipOnce(const AudioData* clip) {
  if (!PassesGuard(clip)) return;
  StartRateLimit(clip);
  Source->PlayOneShot(clip->Sound, clip->Volume);
}

void AudioController::StartRateLimit(const AudioData* clip) {
  // An asset without a limit is free again before the play returns, so it needs no routine (and
  // the frequent sounds, footsteps, cost no routine's allocation). A host still in its Awake is
  // not live and cannot run routines yet: a sound it plays while waking (an enemy's idle sound)
  // goes out without an interval.
  if (clip->PlayRateLimit > 0.0f && Machine->IsLive()) Machine->StartRoutine(SoundDeley(clip));
}

void AudioController::TryStopClip(const AudioData* clip) {
  if (clip && clip->Sound && Source->Clip() == clip->Sound) Source->ClearClip();
}

void AudioController::StopSound() { Source->Stop(); }

engine::Routine AudioController::SoundDeley(const AudioData* clip) {
  clip->CanPlay = false;
  // Frees the asset when the limit has passed, and also when the host stops the routine early.
  struct Release {
    const AudioData* clip;
    ~Release() { clip->CanPlay = true; }
  } release{clip};
  co_await engine::WaitForSeconds(clip->PlayRateLimit);
}
