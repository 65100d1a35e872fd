/*
 * Spawns children from a shared object pool on a timer. Awake prepares the timer and the pool tag,
 * Start tops up the pool under that tag, and Update counts time and calls SpawnChild while the
 * player is in range. The idle sound starts in Awake and is stopped on death.
 */
#include "game/enemies/MomBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioController.h"
#include "game/audio/AudioData.h"
#include "game/core/ObjectPooler.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

const int MomBehaviour::SpawnTriggerParam = Animator::StringToHash("Spawn");

void MomBehaviour::Awake() {
  EnemyBehaviour::Awake();
  if (::AudioController* audio = AudioController()) {
    audio->AddClip(_spawnChildSound.get());
    audio->AddClip(_idleSound.get());
    audio->PlayClip(_idleSound.get());
  }
  // Finished from the start: the first child comes as soon as the player is in range.
  _spawnTimer = MyTimer(_spawnRate, _spawnRate, true);
  // Mothers with the same child template get the same tag and so share one pool. Start relies on
  // it.
  _poolTag = _childTemplate.Name();
}

void MomBehaviour::Start() {
  ObjectPooler* pooler = ObjectPooler::Instance();
  // With an empty pool the first mother adds 5 children and the second makes it 10; a third finds
  // more than 9 and adds none.
  if (!pooler || pooler->GetPooledObjectsCount(_poolTag) > SharedPoolCap) return;
  pooler->AddPoolForced(_poolTag, _childTemplate, PoolShare);
}

void MomBehaviour::Update() {
  EnemyBehaviour::Update();
  if (!LevelManager::ActorsMayAct() || (_stats && _stats->IsDead()) || !CanFindTarget) return;
  if (!PlayerInRange()) return;
  // Ticked only past the range check, which is what makes the count pause while the player is
  // away.
  _spawnTimer.Tick(Time().DeltaTime());
  if (!_spawnTimer.Finished()) return;
  SpawnChild();
  _spawnTimer.Reset();
  SetAnimatorTrigger(SpawnTriggerParam);
}

bool MomBehaviour::PlayerInRange() {
  const PlayerBehaviour* player = Player();
  return player && Distance(player->transform().Position(), transform().Position()) <= _startSpawnRange;
}

void MomBehaviour::SpawnChild() {
  ObjectPooler* pooler = ObjectPooler::Instance();
  const Transform* point = _spawnPoint.Get();
  // Without a pooler or spawn point no child appears, yet the sound and effect still play and
  // Update still restarts the timer.
  if (pooler && point) pooler->SpawnObjectFromPool(_poolTag, point->Position(), transform().Rotation());
  if (::AudioController* audio = AudioController()) audio->PlayClipOnce(_spawnChildSound.get());
  if (_spawnFX) _spawnFX->Restart();
}

void MomBehaviour::ProcessDeath() {
  EnemyBehaviour::ProcessDeath();
  if (::AudioController* audio = AudioController()) audio->TryStopClip(_idleSound.get());
}

void MomBehaviour::Describe(TypeBuilder<MomBehaviour>& type) {
  type.Base<EnemyBehaviour>()
      .Field("_spawnRate", &MomBehaviour::_spawnRate)
      .Field("_startSpawnRange", &MomBehaviour::_startSpawnRange)
      .Field("_spawnPoint", &MomBehaviour::_spawnPoint)
      .Field("_childTemplate", &MomBehaviour::_childTemplate)
      .Field("_spawnFX", &MomBehaviour::_spawnFX)
      .Field("_idleSound", &MomBehaviour::_idleSound)
      .Field("_spawnChildSound", &MomBehaviour::_spawnChildSound);
}
