/*
 * Treats attachment as a second way to die, by listening to the crab's OnAttached and reading its
 * IsAttched flag.
 */
#include "game/enemies/HeadCrabStats.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/enemies/HeadCrabBehaviour.h"

bool HeadCrabStats::IsDead() const {
  const HeadCrabBehaviour* crab = _crab.Get();
  return EntityStats::IsDead() || (crab && crab->IsAttched());
}

void HeadCrabStats::Awake() {
  EntityStats::Awake();
  _crab = GetComponent<HeadCrabBehaviour>();
  if (HeadCrabBehaviour* crab = _crab.Get()) crab->OnAttached.Add(this, &HeadCrabStats::ProcessAttach);
}

void HeadCrabStats::OnDestroy() {
  if (HeadCrabBehaviour* crab = _crab.Get()) crab->OnAttached.Remove(this, &HeadCrabStats::ProcessAttach);
}

void HeadCrabStats::ProcessAttach() {
  // The crab raises its flag before firing the event, so listeners asking IsDead here already get
  // true.
  OnDied.Invoke();
  OnDiedCB.Invoke(*this);
}

void HeadCrabStats::Describe(engine::TypeBuilder<HeadCrabStats>& type) { type.Base<EntityStats>(); }
