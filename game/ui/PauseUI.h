#pragma once

#include <string>

#include "engine/audio/AudioMixerDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace engine

class AudioManager;
class SwitcherUI;

// The pause screen: it freezes and resumes the run, leaves for the main menu (the run's loot is
// lost), and holds four option switches. The switches show the user data once the game state is
// loaded and write every change back into it; the screens and systems that use an option read
// it from there, and it is saved with the next save of the game state. The sound switches go
// through the scene's audio manager, so the mixer hears them at once. While paused the mixer
// holds the paused snapshot; resuming returns it to the snapshot the music had chosen.
class PauseUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PauseUI>& type);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void LoadMainMenu();
  // The switch is on when view assistance is off.
  void HandleViewAssistUpdated(bool val);
  void HandleDamageNumbersUpdated(bool val);
  void HandleMusicUpdated(bool val);
  void HandleSoundFXUpdated(bool val);

 private:
  static constexpr float SnapshotFadeTime = 0.25f;  // s, unscaled: the mixer fades while paused

  engine::Routine Initialize();
  void MoveMixerTo(const std::string& snapshot);

  engine::Ref<engine::GameObject> _pausePanel;
  engine::Ref<SwitcherUI> _viewAssist;
  engine::Ref<SwitcherUI> _damageNumbers;
  engine::Ref<SwitcherUI> _useMusic;
  engine::Ref<SwitcherUI> _useSoundFX;
  engine::AudioMixerSnapshotRef _pausedSnapshot;
  engine::Ref<AudioManager> _audioManager;  // the scene's, found at creation; none in silent scenes
  std::string _snapshotBeforePause;
  bool _complete = false;
};
