/*
 * Shows the arrow on an event but hides it by polling: OnTargetAppear places and shows it, and
 * LateUpdate puts it away once the shooter has no target. In between, _target marks the arrow as
 * in use and LateUpdate moves it each frame. While shown it has no parent, and when hidden it is a
 * child of this object again.
 */
#include "game/weapons/ShootingArrowBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "game/actors/EntityBehaviour.h"
#include "game/weapons/ActorBounds.h"

using namespace engine;

void ShootingArrowBehaviour::Describe(TypeBuilder<ShootingArrowBehaviour>& type) {
  type.Field("_shooter", &ShootingArrowBehaviour::_shooter)
      .Field("_offsetPosition", &ShootingArrowBehaviour::_offsetPosition)
      .Field("_arrow", &ShootingArrowBehaviour::_arrow);
}

// Puts an arrow that was authored visible into the hidden state until a target appears.
void ShootingArrowBehaviour::Start() { OnTargetDisappear(); }

void ShootingArrowBehaviour::OnEnable() {
  if (EntityBehaviour* shooter = _shooter.Get()) shooter->OnTargetAppear.Add(this, &ShootingArrowBehaviour::OnTargetAppear);
}

// Undoes what OnEnable added, so switching this object off and on does not leave the listener
// registered twice.
void ShootingArrowBehaviour::OnDisable() {
  if (EntityBehaviour* shooter = _shooter.Get()) {
    shooter->OnTargetAppear.Remove(this, &ShootingArrowBehaviour::OnTargetAppear);
  }
}

void ShootingArrowBehaviour::LateUpdate() {
  const EntityBehaviour* shooter = _shooter.Get();
  if (!shooter || !shooter->Target()) {
    // Runs on every frame without a target, which is harmless as hiding a hidden arrow changes
    // nothing.
    OnTargetDisappear();
    return;
  }
  if (_target) PlaceArrow();
}

void ShootingArrowBehaviour::OnTargetAppear() {
  const EntityBehaviour* target = _shooter ? _shooter->Target() : nullptr;
  _target = target ? &target->transform() : nullptr;
  GameObject* arrow = _arrow.Get();
  if (!arrow || !_target) return;
  // Placed before it is shown, so the arrow does not flash up over the previous target.
  PlaceArrow();
  // Taken out of this object's hierarchy, so that it does not move along with it between updates.
  arrow->transform().SetParent(nullptr, true);
  arrow->SetActive(true);
}

void ShootingArrowBehaviour::OnTargetDisappear() {
  _target = nullptr;
  if (GameObject* arrow = _arrow.Get()) {
    arrow->SetActive(false);
    arrow->transform().SetParent(&transform(), true);
  }
}

Vector3 ShootingArrowBehaviour::GetPosition() const {
  const EntityBehaviour* target = _shooter ? _shooter->Target() : nullptr;
  if (!target) return transform().Position() + _offsetPosition;
  const Vector3 at = target->transform().Position();
  // Height comes from the top of the target and the rest from its position: a top at 2 m and an
  // offset of 0.5 m put the arrow at 2.5 m, however tall the target is.
  return Vector3{at.x + _offsetPosition.x, ActorBounds::Top(*target) + _offsetPosition.y, at.z + _offsetPosition.z};
}

void ShootingArrowBehaviour::PlaceArrow() {
  if (GameObject* arrow = _arrow.Get()) arrow->transform().SetPositionAndRotation(GetPosition(), QuaternionIdentity);
}
