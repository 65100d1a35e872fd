/*
 * Runs the timer that decides when the puppet's pin and muscle weights drop and when they return.
 * One float holds both state and count: negative means balanced, zero or more is the seconds spent
 * off balance.
 */
#include "engine/physics/PuppetBalance.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Puppet.h"

namespace engine {

void PuppetBalance::Describe(TypeBuilder<PuppetBalance>& type) {
  type.Field("_lostMuscleWeight", &PuppetBalance::_lostMuscleWeight)
      .Field("_regainTime", &PuppetBalance::_regainTime)
      .Operation("KillStart", &PuppetBalance::KillStart);
}

void PuppetBalance::Awake() {
  _puppet = GetComponent<Puppet>();
  if (!_puppet) Log::Error("PuppetBalance on '", gameObject().Name(), "': put it on the object of a Puppet");
}

void PuppetBalance::KillStart() {
  if (!_puppet) return;
  _offBalanceFor = 0.0f;
  _puppet->SetPinWeight(0.0f);
  _puppet->SetMuscleWeight(_lostMuscleWeight);
}

void PuppetBalance::Update() {
  if (!_puppet) return;
  if (_puppet->State() == PuppetState::Dead) {
    // The count starts when the puppet lives again.
    if (IsBalanced()) KillStart();
    // Held at zero on each update while dead, so a `_regainTime` of 2 gives the full 2 s after
    // revival.
    _offBalanceFor = 0.0f;
    return;
  }
  if (IsBalanced() || _regainTime <= 0.0f) return;
  _offBalanceFor += Time().DeltaTime();
  if (_offBalanceFor >= _regainTime) Regain();
}

void PuppetBalance::Regain() {
  // Marked balanced before the event fires, so a listener that calls KillStart keeps its new loss.
  _offBalanceFor = -1.0f;
  _puppet->SetPinWeight(1.0f);
  _puppet->SetMuscleWeight(1.0f);
  OnRegainBalance.Invoke();
}

}  // namespace engine
