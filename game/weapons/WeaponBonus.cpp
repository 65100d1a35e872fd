/*
 * Hands the pickup's weapon and lend time to the player's aim when it is picked up, then switches
 * the pickup off; the aim is looked up in Start and again at the pickup if that reference is
 * empty.
 */
#include "game/weapons/WeaponBonus.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/weapons/WeaponObject.h"

void WeaponBonus::Start() { _playerAim = world().FindObjectOfType<PlayerAimBehaviour>(); }

void WeaponBonus::HandleInterraction() {
  ConsumableItem::HandleInterraction();
  // A pickup freed from a chest may be touched before its first frame.
  if (!_playerAim) _playerAim = world().FindObjectOfType<PlayerAimBehaviour>();
  PlayerAimBehaviour* aim = _playerAim.Get();
  // Without an aim or a weapon nothing is lent, yet the pickup is still switched off.
  if (WeaponObject* weapon = _weapon.Get(); aim && weapon) aim->SetBonusWeapon(*weapon, _time);
  gameObject().SetActive(false);
}

void WeaponBonus::Describe(engine::TypeBuilder<WeaponBonus>& type) {
  type.Base<ConsumableItem>().Field("_weapon", &WeaponBonus::_weapon).Field("_time", &WeaponBonus::_time);
}
