/*
 * Plays one sound when a puppet-layer object with an enemy component that is not standing enters
 * the trigger. Each entry is judged alone and nothing is remembered, so a cannibal that leaves and
 * comes back still lying sounds again.
 */
#include "game/audio/AudioFallingCannibal.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/audio/AudioData.h"
#include "game/core/GameConstants.h"
#include "game/enemies/GettingUpEnemyBehaviour.h"

void AudioFallingCannibal::Awake() { CreateController({&_fallSound}); }

void AudioFallingCannibal::OnTriggerEnter(engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  if (object.Layer() != GameConstants::PuppetLayerIndex) return;
  const auto* cannibal = object.GetComponent<GettingUpEnemyBehaviour>();
  // A puppet-layer object without the enemy component stays silent.
  if (cannibal && !cannibal->IsStandUp()) PlayOnce(_fallSound);
}

void AudioFallingCannibal::Describe(engine::TypeBuilder<AudioFallingCannibal>& type) {
  type.Field("_fallSound", &AudioFallingCannibal::_fallSound);
}
