/*
 * Plays the end-of-level sound and runs the heartbeat on the controller's clip, apart from the
 * one-shot sounds. Awake builds the controller; Start then binds to the level manager and the
 * player's stats and remembers both, and OnDestroy unbinds from those remembered objects. Several
 * events lead to StopHeartbeat, so it may be called when no heartbeat is playing.
 */
#include "game/audio/AudioLevelActions.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

void AudioLevelActions::Awake() { CreateController({&_victorySound, &_loseSound, &_heartBeat}); }

void AudioLevelActions::Start() {
  if (LevelManager* manager = LevelManager::Instance()) {
    _levelManager = manager;
    manager->OnLevelFinished.Add(this, &AudioLevelActions::HandleLevelEnd);
    // The level's end carries a bool, so the cast picks the overload that takes one; the health
    // events below carry nothing and need the other. Each Remove must name the same overload as
    // its Add.
    manager->OnLevelFinished.Add(this, static_cast<void (AudioLevelActions::*)(bool)>(&AudioLevelActions::StopHeartbeat));
  }
  if (PlayerBehaviour* player = PlayerBehaviour::Instance(); player && player->Stats()) {
    // Kept so that OnDestroy unbinds from these very stats and need not ask for the player's
    // instance again.
    _playerStats = player->Stats();
    player->Stats()->OnHealthReseted.Add(this, static_cast<void (AudioLevelActions::*)()>(&AudioLevelActions::StopHeartbeat));
    player->Stats()->OnDied.Add(this, static_cast<void (AudioLevelActions::*)()>(&AudioLevelActions::StopHeartbeat));
  }
}

void AudioLevelActions::OnDestroy() {
  if (LevelManager* manager = _levelManager.Get()) {
    manager->OnLevelFinished.Remove(this, &AudioLevelActions::HandleLevelEnd);
    manager->OnLevelFinished.Remove(this, static_cast<void (AudioLevelActions::*)(bool)>(&AudioLevelActions::StopHeartbeat));
  }
  if (EntityStats* stats = _playerStats.Get()) {
    stats->OnHealthReseted.Remove(this, static_cast<void (AudioLevelActions::*)()>(&AudioLevelActions::StopHeartbeat));
    stats->OnDied.Remove(this, static_cast<void (AudioLevelActions::*)()>(&AudioLevelActions::StopHeartbeat));
  }
}

void AudioLevelActions::HandleLevelEnd(bool isVictory) { PlayOnce(isVictory ? _victorySound : _loseSound); }

void AudioLevelActions::HandleHit() {
  // Started through PlayClip rather than PlayOnce, which lets StopHeartbeat end this clip by name
  // of its data later.
  if (Controller()) Controller()->PlayClip(_heartBeat.get());
}

void AudioLevelActions::StopHeartbeat() {
  if (Controller()) Controller()->TryStopClip(_heartBeat.get());
}

void AudioLevelActions::StopHeartbeat(bool /*result*/) { StopHeartbeat(); }

void AudioLevelActions::Describe(engine::TypeBuilder<AudioLevelActions>& type) {
  type.Field("_victorySound", &AudioLevelActions::_victorySound)
      .Field("_loseSound", &AudioLevelActions::_loseSound)
      .Field("_heartBeat", &AudioLevelActions::_heartBeat)
      .Operation("HandleHit", &AudioLevelActions::HandleHit)
      .Operation("StopHeartbeat", static_cast<void (AudioLevelActions::*)()>(&AudioLevelActions::StopHeartbeat));
}
