/*
 * Sets the same trigger on each animator in an authored list; the method is registered as an
 * operation so that content can call it, and list entries whose reference is empty are skipped.
 */
#include "game/items/CoinVisualTrigger.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"

void CoinVisualTrigger::TriggerAnimations() {
  for (const engine::Ref<engine::Animator>& animator : _animators) {
    if (engine::Animator* target = animator.Get()) target->SetTrigger(TriggerParam);
  }
}

void CoinVisualTrigger::Describe(engine::TypeBuilder<CoinVisualTrigger>& type) {
  type.Field("_animators", &CoinVisualTrigger::_animators)
      .Operation("TriggerAnimations", &CoinVisualTrigger::TriggerAnimations);
}
