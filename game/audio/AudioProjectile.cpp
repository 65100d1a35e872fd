/*
 * Sounds a projectile's start and end by listening to its two events. Awake settles which
 * projectile to follow and binds to it, the end handler chooses between two sounds from the shot
 * result, and OnDestroy removes both bindings.
 */
#include "game/audio/AudioProjectile.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/actors/EntityBehaviour.h"
#include "game/audio/AudioData.h"
#include "game/weapons/ProjectileBehaviour.h"

void AudioProjectile::Awake() {
  CreateController({&_startSound, &_hitEnemySound, &_missSound});
  // An authored reference wins; the lookup on the own object only fills an empty one. The result
  // is stored in the field because OnDestroy unbinds through it.
  if (!_projectile) _projectile = gameObject().GetComponent<ProjectileBehaviour>();
  if (ProjectileBehaviour* projectile = _projectile.Get()) {
    projectile->OnStart.Add(this, &AudioProjectile::HandleStart);
    projectile->OnEnd.Add(this, &AudioProjectile::HandleEnd);
  }
}

void AudioProjectile::OnDestroy() {
  if (ProjectileBehaviour* projectile = _projectile.Get()) {
    projectile->OnStart.Remove(this, &AudioProjectile::HandleStart);
    projectile->OnEnd.Remove(this, &AudioProjectile::HandleEnd);
  }
}

void AudioProjectile::HandleStart(ProjectileBehaviour& /*projectile*/) { PlayOnce(_startSound); }

void AudioProjectile::HandleEnd(ProjectileBehaviour& projectile) {
  // The result is read from the projectile as the event arrives, so it must be filled in before
  // OnEnd is raised.
  PlayOnce(projectile.Result.HittedObject ? _hitEnemySound : _missSound);
}

void AudioProjectile::Describe(engine::TypeBuilder<AudioProjectile>& type) {
  type.Field("_projectile", &AudioProjectile::_projectile)
      .Field("_startSound", &AudioProjectile::_startSound)
      .Field("_hitEnemySound", &AudioProjectile::_hitEnemySound)
      .Field("_missSound", &AudioProjectile::_missSound);
}
