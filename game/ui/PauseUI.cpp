/*
 * Ties the pause panel, the option switches and the audio mixer to the game state. Awake
 * subscribes to the switches, Start launches a routine that waits for the game state and sets them
 * from the user data, and later changes travel back through the handlers. Pause and Resume share
 * `_snapshotBeforePause`, the mixer snapshot to return to, which is empty when there is none.
 */
#include "game/ui/PauseUI.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"
#include "game/ui/AuthoredReferences.h"
#include "game/ui/SwitcherUI.h"

void PauseUI::Describe(engine::TypeBuilder<PauseUI>& type) {
  type.Field("_pausePanel", &PauseUI::_pausePanel)
      .Field("_viewAssist", &PauseUI::_viewAssist)
      .Field("_damageNumbers", &PauseUI::_damageNumbers)
      .Field("_useMusic", &PauseUI::_useMusic)
      .Field("_useSoundFX", &PauseUI::_useSoundFX)
      .Field("_pausedSnapshot", &PauseUI::_pausedSnapshot)
      .Operation("Pause", &PauseUI::Pause)
      .Operation("Resume", &PauseUI::Resume)
      .Operation("LoadMainMenu", &PauseUI::LoadMainMenu);
}

void PauseUI::Awake() {
  _audioManager = world().FindObjectOfType<AudioManager>(true);
  _complete = AuthoredReferences::AllSet(
      *this, "PauseUI",
      {{"_pausePanel", bool(_pausePanel)}, {"_viewAssist", bool(_viewAssist)}, {"_damageNumbers", bool(_damageNumbers)},
       {"_useMusic", bool(_useMusic)}, {"_useSoundFX", bool(_useSoundFX)}});
  if (!_complete) return;
  // Subscribed before Initialize sets the switches, so a switch that changes there already runs
  // its handler, and the sound options reach the audio manager that way.
  _viewAssist->OnValueChanged.Add(this, &PauseUI::HandleViewAssistUpdated);
  _damageNumbers->OnValueChanged.Add(this, &PauseUI::HandleDamageNumbersUpdated);
  _useMusic->OnValueChanged.Add(this, &PauseUI::HandleMusicUpdated);
  _useSoundFX->OnValueChanged.Add(this, &PauseUI::HandleSoundFXUpdated);
}

// Routines run only once the screen is live.
void PauseUI::Start() {
  if (_complete) StartRoutine(Initialize());
}

void PauseUI::OnDestroy() {
  // Awake adds the handlers only on a complete screen, so otherwise there is nothing to remove.
  // The switches are tested again because having been set at Awake does not mean they are still
  // there now.
  if (!_complete) return;
  if (_viewAssist) _viewAssist->OnValueChanged.Remove(this, &PauseUI::HandleViewAssistUpdated);
  if (_damageNumbers) _damageNumbers->OnValueChanged.Remove(this, &PauseUI::HandleDamageNumbersUpdated);
  if (_useMusic) _useMusic->OnValueChanged.Remove(this, &PauseUI::HandleMusicUpdated);
  if (_useSoundFX) _useSoundFX->OnValueChanged.Remove(this, &PauseUI::HandleSoundFXUpdated);
}

engine::Routine PauseUI::Initialize() {
  // When the game state is already loaded, the routine goes straight on without suspending here.
  if (!GameManager::Initialized()) co_await engine::WaitUntil([] { return GameManager::Initialized(); });
  const UserDataManager& user = *GameManager::UserDataManager();
  // Copied first: each switch that changes stores its value back before the next is set.
  const bool viewAssistance = user.UseViewAssitance;
  const bool damageNumbers = user.UseDamageNumbers;
  const bool music = user.UseMusic;
  const bool soundFX = user.UseSoundFX;
  // Inverted here and again in the handler, so the stored option survives: a stored true turns the
  // switch off, and the handler stores !false, which is true.
  _viewAssist->SetValue(!viewAssistance);
  _damageNumbers->SetValue(damageNumbers);
  _useMusic->SetValue(music);
  _useSoundFX->SetValue(soundFX);
}

void PauseUI::Pause() {
  if (LevelManager* level = LevelManager::Instance()) level->PauseGame();
  if (_pausePanel) _pausePanel->SetActive(true);
  // Without a mixer the run is still frozen and the panel shown; only the change of sound is left
  // out.
  if (!_pausedSnapshot.mixer) return;
  std::string current = engine::AudioSystem::Of(world()).Mixer(_pausedSnapshot.mixer).CurrentSnapshot();
  // A second pause must not make "paused" the snapshot to come back to.
  if (current != _pausedSnapshot.snapshot) _snapshotBeforePause = std::move(current);
  MoveMixerTo(_pausedSnapshot.snapshot);
}

void PauseUI::Resume() {
  if (LevelManager* level = LevelManager::Instance()) level->ResumeGame();
  if (_pausePanel) _pausePanel->SetActive(false);
  // Empty when no pause has recorded a snapshot, and then the mixer is left as it is.
  if (!_snapshotBeforePause.empty()) MoveMixerTo(_snapshotBeforePause);
  // Cleared so that a second Resume does not move the mixer again. It has to follow the move,
  // which takes this string by reference.
  _snapshotBeforePause.clear();
}

void PauseUI::MoveMixerTo(const std::string& snapshot) {
  if (_pausedSnapshot.mixer) {
    engine::AudioSystem::Of(world()).Mixer(_pausedSnapshot.mixer).TransitionTo(snapshot, SnapshotFadeTime);
  }
}

void PauseUI::LoadMainMenu() {
  // Done before leaving, and also when there is no level manager to leave through.
  GameManager::Inventory()->ClearTempItems();
  if (LevelManager* level = LevelManager::Instance()) level->LoadMainMenu();
}

void PauseUI::HandleViewAssistUpdated(bool val) { GameManager::UserDataManager()->UseViewAssitance = !val; }

void PauseUI::HandleDamageNumbersUpdated(bool val) { GameManager::UserDataManager()->UseDamageNumbers = val; }

// Without an audio manager nothing plays, but the choice is still kept for the scenes that do.
void PauseUI::HandleMusicUpdated(bool val) {
  if (AudioManager* audio = _audioManager.Get()) {
    audio->SetMusic(val);
  } else {
    GameManager::UserDataManager()->UseMusic = val;
  }
}

void PauseUI::HandleSoundFXUpdated(bool val) {
  // As with the music, the option is written here only when there is no audio manager; otherwise
  // the value is just handed on.
  if (AudioManager* audio = _audioManager.Get()) {
    audio->SetSoundFX(val);
  } else {
    GameManager::UserDataManager()->UseSoundFX = val;
  }
}
