/*
 * Turns an actor's damage and death events into sounds. Awake creates the controller, then binds
 * both handlers to the referenced stats, and OnDestroy undoes the same two bindings, so a handler
 * added in one needs its counterpart in the other.
 */
#include "game/audio/AudioEntityStats.h"

#include "engine/content/TypeBuilder.h"
#include "game/actors/EntityStats.h"
#include "game/audio/AudioData.h"

void AudioEntityStats::Awake() {
  CreateController({&_hitSound, &_deathSound});
  if (EntityStats* entity = _entity.Get()) {
    entity->OnDamageTaken.Add(this, &AudioEntityStats::HandleHit);
    entity->OnDied.Add(this, &AudioEntityStats::HandleDeath);
  }
}

void AudioEntityStats::OnDestroy() {
  if (EntityStats* entity = _entity.Get()) {
    entity->OnDamageTaken.Remove(this, &AudioEntityStats::HandleHit);
    entity->OnDied.Remove(this, &AudioEntityStats::HandleDeath);
  }
}

void AudioEntityStats::HandleDeath() {
  PlayOnce(_deathSound);
  // The sound starts while the object is still under the actor, and the object leaves right after.
  // With the flag at its default of false it stays attached and shares the actor's fate.
  if (_resetParentOnDeath) DetachFromParent();
}

void AudioEntityStats::Describe(engine::TypeBuilder<AudioEntityStats>& type) {
  type.Field("_entity", &AudioEntityStats::_entity)
      .Field("_resetParentOnDeath", &AudioEntityStats::_resetParentOnDeath)
      .Field("_hitSound", &AudioEntityStats::_hitSound)
      .Field("_deathSound", &AudioEntityStats::_deathSound);
}
