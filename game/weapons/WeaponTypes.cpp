/*
 * Adds the weapon components to the type registry in one call, pairing each class with a string
 * equal to its own name. The order of the calls matters: a base has to be registered before a
 * class derived from it, so a new type goes somewhere below its base.
 */
#include "game/weapons/WeaponTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/weapons/ArrowProjectile.h"
#include "game/weapons/BatWeaponObject.h"
#include "game/weapons/CrossbowWeaponObject.h"
#include "game/weapons/LasergunWeaponObject.h"
#include "game/weapons/ProjectileBehaviour.h"
#include "game/weapons/ProjectileGenerator.h"
#include "game/weapons/ProjectileTester.h"
#include "game/weapons/RocketWeaponObject.h"
#include "game/weapons/ShootingArrowBehaviour.h"
#include "game/weapons/ShootingBehaviour.h"
#include "game/weapons/TeslaProjectile.h"
#include "game/weapons/TeslaWeaponObject.h"
#include "game/weapons/WeaponBonus.h"
#include "game/weapons/WeaponBonusWatch.h"
#include "game/weapons/WeaponObject.h"

void RegisterWeaponTypes(engine::TypeRegistry& registry) {
  // Base classes before the classes derived from them.
  registry.Add<WeaponObject>("WeaponObject");
  // The string is the name by which content refers to the component, so changing one here breaks
  // the content files that use it until they are changed as well.
  registry.Add<ShootingBehaviour>("ShootingBehaviour");
  registry.Add<LasergunWeaponObject>("LasergunWeaponObject");
  registry.Add<CrossbowWeaponObject>("CrossbowWeaponObject");
  registry.Add<TeslaWeaponObject>("TeslaWeaponObject");
  registry.Add<RocketWeaponObject>("RocketWeaponObject");
  registry.Add<BatWeaponObject>("BatWeaponObject");
  registry.Add<ShootingArrowBehaviour>("ShootingArrowBehaviour");
  registry.Add<ProjectileBehaviour>("ProjectileBehaviour");
  registry.Add<ArrowProjectile>("ArrowProjectile");
  registry.Add<TeslaProjectile>("TeslaProjectile");
  registry.Add<ProjectileGenerator>("ProjectileGenerator");
  registry.Add<ProjectileTester>("ProjectileTester");
  registry.Add<WeaponBonus>("WeaponBonus");
  registry.Add<WeaponBonusWatch>("WeaponBonusWatch");
}
