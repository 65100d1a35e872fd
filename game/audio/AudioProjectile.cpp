#include "game/audio/AudioProjectile.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityBehaviour.h"
#include "game/audio/AudioData.h"
#include "game/weapons/ShootResult.h"

void AudioProjectile::Awake() { CreateController({&_startSound, &_hitEnemySound, &_missSound}); }

void AudioProjectile::HandleEnd(const ShootResult& result) { PlayOnce(result.HittedObject ? _hitEnemySound : _missSound); }

void AudioProjectile::Describe(engine::TypeBuilder<AudioProjectile>& type) {
  type.Field("_startSound", &AudioProjectile::_startSound)
      .Field("_hitEnemySound", &AudioProjectile::_hitEnemySound)
      .Field("_missSound", &AudioProjectile::_missSound);
}
