/*
 * Filters the animation events of the animator found among its children and passes the accepted
 * ones on as OnStep, which AudioFootsteps listens to. Events with another function name are
 * dropped.
 */
#include "game/audio/FootstepsReader.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"

void FootstepsReader::Awake() {
  _animator = GetComponentInChildren<engine::Animator>(true);
  if (engine::Animator* animator = _animator.Get()) animator->OnAnimationEvent.Add(this, &FootstepsReader::HandleAnimationEvent);
}

void FootstepsReader::OnDestroy() {
  if (engine::Animator* animator = _animator.Get()) animator->OnAnimationEvent.Remove(this, &FootstepsReader::HandleAnimationEvent);
}

void FootstepsReader::HandleAnimationEvent(const engine::AnimationEvent& event, const engine::AnimatorClipInfo& clip) {
  if (event.functionName == StepEventName) TriggerStep(clip);
}

void FootstepsReader::TriggerStep(const engine::AnimatorClipInfo& clip) {
  // Strictly above one half: at weights 0.7 and 0.3 only the first clip steps, and at exactly 0.5
  // each neither does.
  if (clip.weight > 0.5f) OnStep.Invoke();
}

void FootstepsReader::Describe(engine::TypeBuilder<FootstepsReader>&) {}
