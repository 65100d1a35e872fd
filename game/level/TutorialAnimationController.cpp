/*
 * Plays tutorial clips and applies their root motion to another transform. The public triggers go
 * through SetTrigger to the animator found in Awake, and the animator calls back MoveParent with
 * each step of movement. Without an animator the component does nothing.
 */
#include "game/level/TutorialAnimationController.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void TutorialAnimationController::Awake() {
  _animator = GetComponent<engine::Animator>();
  if (_animator) _animator->OnAnimatorMove.Add(this, &TutorialAnimationController::MoveParent);
}

// Mirrors Awake, so the animator keeps no handler pointing at a destroyed component.
void TutorialAnimationController::OnDestroy() {
  if (_animator) _animator->OnAnimatorMove.Remove(this, &TutorialAnimationController::MoveParent);
}

void TutorialAnimationController::TriggerCameOut() { SetTrigger(GetOutTheCarParam); }
void TutorialAnimationController::TriggerPush1() { SetTrigger(Push1Param); }
void TutorialAnimationController::TriggerPush2() { SetTrigger(Push2Param); }

void TutorialAnimationController::SetTrigger(std::string_view name) {
  if (_animator) _animator->SetTrigger(name);
}

void TutorialAnimationController::MoveParent(engine::Animator& animator) {
  if (!_parent) return;
  // The animator reports a change, not a place, so it is added to the present position: a parent
  // at x 2 with a step of 0.1 goes to 2.1.
  _parent->SetPosition(_parent->Position() + animator.DeltaPosition());
  // Angle by angle, as the figure's clips were authored: a turn about one axis at a time.
  _parent->SetEulerAngles(engine::EulerAngles(animator.DeltaRotation()) + _parent->EulerAngles());
}

void TutorialAnimationController::Describe(engine::TypeBuilder<TutorialAnimationController>& type) {
  type.Field("_parent", &TutorialAnimationController::_parent)
      .Operation("TriggerCameOut", &TutorialAnimationController::TriggerCameOut)
      .Operation("TriggerPush1", &TutorialAnimationController::TriggerPush1)
      .Operation("TriggerPush2", &TutorialAnimationController::TriggerPush2);
}
