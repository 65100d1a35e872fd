/*
 * Runs the short life of a child cannibal, which crawls along its own forward axis until a timer
 * ends and then swaps itself for a pooled adult. Start fills the pools under the templates' names,
 * and GrowUp spawns by those same names. OnObjectSpawn renews the timer and the health for each
 * reuse.
 */
#include "game/enemies/ChildCannibalBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"
#include "game/audio/AudioController.h"
#include "game/core/ObjectPooler.h"
#include "game/flow/LevelManager.h"

using namespace engine;

void ChildCannibalBehaviour::Start() {
  _crawlingTimer = MyTimer(_crawlingTime);
  ObjectPooler* pooler = ObjectPooler::Instance();
  if (!pooler) return;
  // Each starting child adds at most one adult. From a count of 8, two children bring the pool to
  // 10 and a third adds nothing.
  if (_adultTemplate && pooler->GetPooledObjectsCount(_adultTemplate.Name()) < AdultPoolSize) {
    pooler->AddPoolForced(_adultTemplate.Name(), _adultTemplate, 1);
  }
  // The tag check lets the first child create the particle pool and keeps later ones from adding
  // it again.
  if (_transformationParticles && !pooler->ContainsTag(_transformationParticles.Name())) {
    pooler->AddPool(_transformationParticles.Name(), _transformationParticles, ParticlesPoolSize);
  }
}

void ChildCannibalBehaviour::Awake() {
  EnemyBehaviour::Awake();
  // Once, not at every spawn: the controller's list would grow with each reuse.
  if (_audioController) _audioController->AddClip(_transformationSound.get());
}

void ChildCannibalBehaviour::OnObjectSpawn() {
  _crawlingTimer = MyTimer(_crawlingTime);
  // The last life may have ended in death, by growing up for instance; without the refill Update
  // would stop at its dead check and the child would never crawl.
  if (_stats) _stats->ResetHealth();
}

void ChildCannibalBehaviour::Update() {
  EnemyBehaviour::Update();
  if (!LevelManager::ActorsMayAct() || !_stats || _stats->IsDead()) return;
  _crawlingTimer.Tick(Time().DeltaTime());
  if (_crawlingTimer.Finished()) {
    GrowUp();
    _crawlingTimer.Reset();
    return;
  }
  MoveInDirection(transform().Forward(), _crawlingSpeed);
}

// Left empty to replace the base handling, so recoil does not push the child off its straight
// line.
void ChildCannibalBehaviour::TakeRecoil(const Vector3& /*direction*/) {}

void ChildCannibalBehaviour::GrowUp() {
  if (_audioController) _audioController->PlayClipOnce(_transformationSound.get());
  const Vector3 position = transform().Position();
  const Quaternion rotation = transform().Rotation();
  if (ObjectPooler* pooler = ObjectPooler::Instance()) {
    if (_adultTemplate) pooler->SpawnObjectFromPool(_adultTemplate.Name(), position + Vectors::Up * AdultRise, rotation);
    if (_transformationParticles) {
      pooler->SpawnObjectFromPool(_transformationParticles.Name(), position + Vectors::Up * ParticlesRise, rotation);
    }
  }
  // The child takes the damage with itself as the attacker, so its end passes through the ordinary
  // damage path. Switching the object off comes last, once the adult and the particles have been
  // requested at its place.
  TakeDamage(AttackInfo(GrowingUpDamage, this, false));
  gameObject().SetActive(false);
}

void ChildCannibalBehaviour::Describe(TypeBuilder<ChildCannibalBehaviour>& type) {
  type.Base<EnemyBehaviour>()
      .Field("_crawlingTime", &ChildCannibalBehaviour::_crawlingTime)
      .Field("_crawlingSpeed", &ChildCannibalBehaviour::_crawlingSpeed)
      .Field("_transformationParticles", &ChildCannibalBehaviour::_transformationParticles)
      .Field("_adultTemplate", &ChildCannibalBehaviour::_adultTemplate)
      .Field("_transformationSound", &ChildCannibalBehaviour::_transformationSound);
}
