/*
 * Start sorts the carried weapon objects into an array indexed by weapon kind, hiding each on the
 * way, then equips one; ChangeWeapon later swaps through the same array. Both end in Equip, which
 * shows the object and hands it to the shooting behaviour. The player and shooting components are
 * looked up among the parents in Start, so nothing can be equipped before it has run.
 */
#include "game/player/PlayerWeaponChanger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/player/PlayerBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponObject.h"

void PlayerWeaponChanger::Start() {
  _player = GetComponentInParent<PlayerBehaviour>();
  _shooting = GetComponentInParent<ShootingBehaviour>();
  for (const engine::Ref<WeaponObject>& carried : _weapons) {
    WeaponObject* weapon = carried.Get();
    if (!weapon) continue;
    // Every carried object goes out of the hands, a second one of a kind too: only the equip below
    // may show a weapon.
    weapon->gameObject().SetActive(false);
    engine::Ref<WeaponObject>& slot = _weaponsDictionary[static_cast<std::size_t>(weapon->Weapon())];
    if (slot) {
      engine::Log::Error("Weapon changer on '", gameObject().Name(), "': '", weapon->gameObject().Name(), "' and '",
                         slot->gameObject().Name(), "' are both ", ToString(weapon->Weapon()), "; keeping the first");
      continue;
    }
    slot = weapon;
  }
  // Checked after the loop, so a changer lacking either component still leaves its carried weapons
  // hidden.
  if (!_player || !_shooting) return;

  // Equipped directly, without going through the array, so it need not be listed in _weapons.
  if (WeaponObject* chosen = _weapon.Get()) {
    Equip(*chosen);
    return;
  }
  // Without a game state (a scene played on its own) the first-run choice holds: the rifle.
  const Inventory* inventory = GameManager::Inventory();
  const UsableWeapon equipped = inventory ? inventory->EquipedWeapon : UsableWeapon::Rifle;
  WeaponObject* weapon = GetWeapon(equipped);
  if (!weapon) {
    engine::Log::Error("Weapon changer on '", gameObject().Name(), "' carries no ", ToString(equipped));
    return;
  }
  Equip(*weapon);
}

// Dereferences _shooting and _player unchecked; both callers test them first.
void PlayerWeaponChanger::Equip(WeaponObject& weapon) {
  weapon.gameObject().SetActive(true);
  _shooting->SetWeapon(weapon, *_player);
}

bool PlayerWeaponChanger::ChangeWeapon(UsableWeapon weapon) {
  // The lookup comes before anything is hidden, so a failed change leaves the held weapon in the
  // hands.
  WeaponObject* next = GetWeapon(weapon);
  if (!next || !_player || !_shooting) return false;
  // Asking for the weapon already held skips the hiding, but still passes it to SetWeapon again.
  if (WeaponObject* held = _shooting->Weapon(); held && held != next) held->gameObject().SetActive(false);
  Equip(*next);
  return true;
}

WeaponObject* PlayerWeaponChanger::GetWeapon(UsableWeapon weapon) const {
  // The range check guards the array index against values outside the enum, such as a bad number
  // from saved data.
  return IsUsableWeapon(static_cast<int>(weapon)) ? _weaponsDictionary[static_cast<std::size_t>(weapon)].Get()
                                                  : nullptr;
}

void PlayerWeaponChanger::Describe(engine::TypeBuilder<PlayerWeaponChanger>& type) {
  type.Field("_weapons", &PlayerWeaponChanger::_weapons).Field("_weapon", &PlayerWeaponChanger::_weapon);
}
