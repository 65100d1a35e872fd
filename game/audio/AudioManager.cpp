#include "game/audio/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeBuilder.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"

// Routines run from the first frame on, so the wait starts there rather than at creation.
void AudioManager::Start() { StartRoutine(Initialize()); }

engine::Routine AudioManager::Initialize() {
  // A game state that is already there applies before the first frame's sound goes out.
  if (!GameManager::Initialized()) co_await engine::WaitUntil([] { return GameManager::Initialized(); });
  const UserDataManager* user = GameManager::UserDataManager();
  SetMusic(user->UseMusic);
  SetSoundFX(user->UseSoundFX);
}

void AudioManager::SetMusic(bool val) {
  if (UserDataManager* user = GameManager::UserDataManager()) user->UseMusic = val;
  SetVolume(_musicGroup, MusicVolumeParameter, val);
}

void AudioManager::SetSoundFX(bool val) {
  if (UserDataManager* user = GameManager::UserDataManager()) user->UseSoundFX = val;
  SetVolume(_fxGroup, FXVolumeParameter, val);
}

void AudioManager::SetVolume(const engine::AudioMixerGroupRef& group, const char* parameter, bool on) {
  if (!group.mixer) return;
  engine::AudioSystem::Of(world()).Mixer(group.mixer).SetFloat(parameter, on ? OnDecibels : OffDecibels);
}

void AudioManager::Describe(engine::TypeBuilder<AudioManager>& type) {
  type.Field("_musicGroup", &AudioManager::_musicGroup)
      .Field("_fxGroup", &AudioManager::_fxGroup)
      .Operation("SetMusic", &AudioManager::SetMusic)
      .Operation("SetSoundFX", &AudioManager::SetSoundFX);
}
