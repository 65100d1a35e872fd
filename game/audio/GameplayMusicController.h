#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioMixerDescription.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/audio/AudioState.h"
#include "game/core/MyTimer.h"

namespace engine {
class AudioSource;
template <class T>
class TypeBuilder;
}  // namespace engine

class AudioStateChain;

// A level's music: a chain of calm and combat pieces, one source per mood. Every half second it
// asks the level's interface whether a fight is on; when that changes it waits for the point of
// the playing piece from which a switch may start, starts the other mood's piece, crossfades by
// the mixer's snapshots and then stops the old source. Changes are ignored while a switch is
// pending. A piece that ends hands over to the next piece of its chain.
class GameplayMusicController final : public engine::Behaviour {
 public:
  static constexpr float CheckInterval = 0.5f;      // s between fight checks
  static constexpr float CrossfadeTime = 0.25f;     // s of a mood switch
  static constexpr float FirstSnapshotTime = 0.01f;  // s
  static constexpr float EndOfPiece = 0.99f;         // of a clip's length: where the next piece starts

  GameplayMusicController();
  ~GameplayMusicController() override;

  static void Describe(engine::TypeBuilder<GameplayMusicController>& type);

  void PlayState(const AudioState* state);

  const AudioState* CurrentState() const { return _currentState; }
  bool WaitingForTransition() const { return _waitingForTransition; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Routine Transition();
  bool InCombat() const;
  engine::AudioSource* SourceFor(AudioState::StateType type) const;
  const engine::AudioMixerSnapshotRef& SnapshotFor(AudioState::StateType type) const;
  void MoveMixerTo(const engine::AudioMixerSnapshotRef& snapshot, float seconds);

  engine::AudioMixerSnapshotRef _actionSnapshot;
  engine::AudioMixerSnapshotRef _nonActionSnapshot;
  engine::Ref<engine::AudioSource> _actionSource;
  engine::Ref<engine::AudioSource> _nonActionSource;
  std::shared_ptr<const AudioStateChain> _music;
  std::string _startState;
  // The component that answers the fight question (an ICombatStatus), found at creation.
  engine::Ref<engine::Component> _targetController;
  const AudioState* _currentState = nullptr;
  engine::Ref<engine::AudioSource> _currentSource;
  MyTimer _checkTimer{CheckInterval};
  bool _inCombat = false;
  bool _waitingForTransition = false;
};
