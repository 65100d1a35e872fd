/*
 * Hands the type of the equipped weapon to the animator as a float parameter, read once in Start,
 * so a weapon switched later leaves the pose as it was.
 */
#include "game/player/PlayerMainMenuBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "game/actors/HumanBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

void PlayerMainMenuBehaviour::Start() {
  engine::Animator* animator = _animator.Get();
  const ShootingBehaviour* shooting = _shooting.Get();
  const WeaponObject* weapon = shooting ? shooting->Weapon() : nullptr;
  // An unset reference or a shooter without a weapon leaves the animator's parameter untouched.
  if (!animator || !weapon) return;
  animator->SetFloat(HumanBehaviour::WeaponTypeParam, static_cast<float>(weapon->Data().Type()));
}

void PlayerMainMenuBehaviour::Describe(engine::TypeBuilder<PlayerMainMenuBehaviour>& type) {
  type.Field("_animator", &PlayerMainMenuBehaviour::_animator).Field("_shooting", &PlayerMainMenuBehaviour::_shooting);
}
