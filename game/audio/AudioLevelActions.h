#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "game/audio/AudioBehaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;
class LevelManager;

// The level's own sounds (one per level): victory or defeat at the end of the run, and the
// player's heartbeat while health is low, looping on the source's clip until health is full again,
// reset, or gone, or the run ends.
//
// The health display reaches HandleHit and StopHeartbeat through authored events; the level
// manager's end and the player's health events are bound before the first frame, when both are
// sure to exist whatever the order of the scene's objects.
class AudioLevelActions final : public AudioBehaviour {
 public:
  static void Describe(engine::TypeBuilder<AudioLevelActions>& type);

  void HandleLevelEnd(bool isVictory);
  void HandleHit();
  void StopHeartbeat();
  void StopHeartbeat(bool result);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<const AudioData> _victorySound;
  std::shared_ptr<const AudioData> _loseSound;
  std::shared_ptr<const AudioData> _heartBeat;
  engine::Ref<LevelManager> _levelManager;
  engine::Ref<EntityStats> _playerStats;
};
