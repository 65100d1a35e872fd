/*
 * Gates and carries out the shots of the equipped weapon. Shoot asks the weapon whom the shot
 * reaches, stores the result on both sides, lets the weapon fire and then tells its own listeners.
 * The flag _deleyOver is the gate: StartFireDeley closes it and opens it again after the wait, and
 * both Shoot and SetWeapon start that routine.
 */
#include "game/weapons/ShootingBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "game/actors/EntityBehaviour.h"
#include "game/core/ScopeExit.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void ShootingBehaviour::Describe(TypeBuilder<ShootingBehaviour>& type) {
  type.Field("ShowDebugInfo", &ShootingBehaviour::ShowDebugInfo)
      .Field("_shootingMask", &ShootingBehaviour::_shootingMask)
      .Field("_weapon", &ShootingBehaviour::_weapon);
}

Transform& ShootingBehaviour::ShootPoint() const {
  const WeaponObject* weapon = _weapon.Get();
  return weapon ? weapon->ShootPoint() : transform();
}

void ShootingBehaviour::SetWeapon(WeaponObject& weapon, EntityBehaviour& owner) {
  // The old weapon is let go before the new one is equipped, so the two are never held at once,
  // and equipping the same weapon again still leaves it equipped.
  if (WeaponObject* previous = _weapon.Get()) previous->Unequip();
  _weapon = &weapon;
  weapon.Equip(owner, *this);
  OnWeaponChanged.Invoke();
  if (_deleyOver && IsLive()) StartRoutine(StartFireDeley());
}

bool ShootingBehaviour::CheckShootAngle(const Vector3& look, const Vector3& toTarget, float maxAngle) {
  // Both heights are set to zero, so a target on a ledge straight ahead counts as 0 degrees off.
  return Angle(Vector3{look.x, 0.0f, look.z}, Vector3{toTarget.x, 0.0f, toTarget.z}) <= maxAngle;
}

const std::vector<EntityBehaviour*>* ShootingBehaviour::Shoot(const Vector3& direction, bool useDeley) {
  WeaponObject* weapon = _weapon.Get();
  if (!_deleyOver || !weapon) return nullptr;
  if (useDeley) StartRoutine(StartFireDeley());
  const Vector3 origin =
      weapon->Data().Type() == WeaponType::Bat ? transform().Position() : weapon->ShootPoint().Position();
  const bool reached = weapon->GetEnemiesToDamage(origin, direction, ShootingMask(), ShootResult, _reached);
  // Handed over before the weapon fires, so that whatever its Shoot sets off reads this shot and
  // not the one before.
  weapon->ShootResult = ShootResult;
  weapon->Shoot();
  if (ShowDebugInfo) ShowShootDebug();
  OnShoot.Invoke();
  // A miss gives null just as a refused shot does; a caller that must tell them apart has to ask
  // CanShoot() beforehand.
  return reached ? &_reached : nullptr;
}

void ShootingBehaviour::SetShootResult(const ::ShootResult& result) {
  ShootResult = result;
  // Both copies are written together, so the weapon's listeners and this object's see the same
  // shot.
  if (WeaponObject* weapon = _weapon.Get()) weapon->ShootResult = result;
}

void ShootingBehaviour::ShowShootDebug() {
  const Color color = ShootResult.HittedObject ? Colors::Green : Colors::Red;
  RenderSystem::Of(world()).Lines().DrawLine(ShootResult.StartPoint, ShootResult.EndPoint, color, DebugLineDuration);
}

Routine ShootingBehaviour::StartFireDeley() {
  _deleyOver = false;
  // Ready again when the wait is over, and also when switching the shooter off cuts the routine
  // short: it would otherwise never fire again.
  const ScopeExit ready([this] { _deleyOver = true; });
  // The rate is read once, as the wait begins, so changing weapons during it does not alter its
  // length. Without a weapon the wait is zero.
  co_await WaitForSeconds(_weapon ? _weapon->Data().FireRate() : 0.0f);
}
