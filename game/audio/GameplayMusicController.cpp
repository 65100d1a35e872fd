/*
 * Plays level music as a chain of pieces on two sources, one for action and one for calm, and
 * follows the fight status. LateUpdate drives it: at intervals it compares the status with the
 * last known one and, on a change, starts the Transition routine; otherwise it moves to the next
 * piece as the current one nears its end. _waitingForTransition keeps these two paths apart, since
 * both change the current piece and source.
 */
#include "game/audio/GameplayMusicController.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/AudioStateChain.h"
#include "game/audio/ICombatStatus.h"

GameplayMusicController::GameplayMusicController() = default;
GameplayMusicController::~GameplayMusicController() = default;

void GameplayMusicController::Awake() {
  // The search goes by interface, but the reference holds a component, hence the cast here and the
  // cast back in InCombat. With nothing found, InCombat reports false.
  _targetController = dynamic_cast<engine::Component*>(world().FindObjectOfType<ICombatStatus>(true));
  MoveMixerTo(_nonActionSnapshot, FirstSnapshotTime);
  const AudioState* start = _music ? _music->Find(_startState) : nullptr;
  if (_music && !start) engine::Log::Error("'", gameObject().Name(), "': its music has no piece named \"", _startState, "\"");
  PlayState(start);
}

bool GameplayMusicController::InCombat() const {
  const auto* status = dynamic_cast<const ICombatStatus*>(_targetController.Get());
  return status && status->InCombat();
}

engine::AudioSource* GameplayMusicController::SourceFor(AudioState::StateType type) const {
  switch (type) {
    case AudioState::StateType::Action:
      return _actionSource.Get();
    case AudioState::StateType::NonAction:
      return _nonActionSource.Get();
  }
  return nullptr;
}

const engine::AudioMixerSnapshotRef& GameplayMusicController::SnapshotFor(AudioState::StateType type) const {
  return type == AudioState::StateType::Action ? _actionSnapshot : _nonActionSnapshot;
}

void GameplayMusicController::MoveMixerTo(const engine::AudioMixerSnapshotRef& snapshot, float seconds) {
  if (snapshot.mixer) engine::AudioSystem::Of(world()).Mixer(snapshot.mixer).TransitionTo(snapshot.snapshot, seconds);
}

// A hard cut: both sources stop before the new piece starts, unlike Transition, which lets the old
// one sound on through the crossfade. A null state leaves the music silent.
void GameplayMusicController::PlayState(const AudioState* state) {
  _currentState = state;
  for (engine::AudioSource* source : {_actionSource.Get(), _nonActionSource.Get()}) {
    if (source) source->Stop();
  }
  engine::AudioSource* source = state ? SourceFor(state->Type()) : nullptr;
  _currentSource = source;
  if (!source) return;
  source->SetClip(state->Clip());
  source->Play();
}

void GameplayMusicController::LateUpdate() {
  _checkTimer.Tick(Time().DeltaTime());
  // The timer above keeps running during a transition, but no piece is advanced and no status is
  // compared. A fight that ends meanwhile is noticed at a later check, because _inCombat still
  // holds the status that began this transition.
  if (_waitingForTransition) return;
  if (_checkTimer.Finished()) {
    if (const bool inCombat = InCombat(); inCombat != _inCombat) {
      _waitingForTransition = true;
      _inCombat = inCombat;
      StartRoutine(Transition());
    }
    _checkTimer.Reset();
    return;
  }
  const engine::AudioSource* source = _currentSource.Get();
  if (_currentState && source && source->Time() >= EndOfPiece * _currentState->ClipLength()) {
    // A current piece can only have come from _music, so _music is set here.
    PlayState(_music->Find(_currentState->NextState()));
  }
}

engine::Routine GameplayMusicController::Transition() {
  // Waits for the piece to reach its transition point: 30 s for a 60 s clip at 0.5. A missing,
  // stopped or empty source ends the wait at once, as its time would never get there.
  co_await engine::WaitUntil([this] {
    const engine::AudioSource* source = _currentSource.Get();
    return !source || !source->IsPlaying() || !source->Clip() ||
           source->Time() >= _currentState->TransitionTimeInSeconds();
  });
  engine::AudioSource* oldSource = _currentSource.Get();
  _currentState = _currentState ? _music->Find(_currentState->TransitionState()) : nullptr;
  if (!_currentState) {
    // Each way out has to clear the flag, or LateUpdate would return early from then on.
    _waitingForTransition = false;
    co_return;
  }
  engine::AudioSource* newSource = SourceFor(_currentState->Type());
  _currentSource = newSource;
  if (newSource) {
    newSource->SetClip(_currentState->Clip());
    newSource->Play();
  }
  const engine::AudioMixerSnapshotRef& snapshot = SnapshotFor(_currentState->Type());
  MoveMixerTo(snapshot, CrossfadeTime);
  // The flag stays set through the fade; otherwise LateUpdate could call PlayState, which stops
  // both sources and would cut the old piece short.
  co_await engine::WaitForSeconds(CrossfadeTime);
  _waitingForTransition = false;
  MoveMixerTo(snapshot, CrossfadeTime);
  // When both pieces share a source, the new one is already playing on it and must not be stopped.
  if (oldSource && oldSource != newSource) {
    oldSource->Stop();
    oldSource->SetClip(nullptr);
  }
}

void GameplayMusicController::Describe(engine::TypeBuilder<GameplayMusicController>& type) {
  type.Field("_actionSnapshot", &GameplayMusicController::_actionSnapshot)
      .Field("_nonActionSnapshot", &GameplayMusicController::_nonActionSnapshot)
      .Field("_actionSource", &GameplayMusicController::_actionSource)
      .Field("_nonActionSource", &GameplayMusicController::_nonActionSource)
      .Field("_music", &GameplayMusicController::_music)
      .Field("_startState", &GameplayMusicController::_startState);
}
