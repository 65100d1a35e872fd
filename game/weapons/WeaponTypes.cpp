#include "game/weapons/WeaponTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/WeaponBonus.h"
#include "game/weapons/WeaponBonusWatch.h"
#include "game/weapons/WeaponObject.h"

void RegisterWeaponTypes(engine::TypeRegistry& registry) {
  registry.Add<WeaponObject>("WeaponObject");
  registry.Add<ShootingBehaviour>("ShootingBehaviour");
  registry.Add<WeaponBonus>("WeaponBonus");
  registry.Add<WeaponBonusWatch>("WeaponBonusWatch");
}
