/*
 * Fills a type registry with the names content may use. Four enums go in first, with member names
 * read back from ToString, then the item, weapon and level data records. Control then passes to
 * one registration function per game area, which adds that area's own classes. The registry passed
 * in is the only state involved.
 */
#include "game/GameTypes.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "game/actors/ActorTypes.h"
#include "game/ai/AiTypes.h"
#include "game/allies/AllyTypes.h"
#include "game/audio/AudioTypes.h"
#include "game/core/CoreTypes.h"
#include "game/delivery/DeliveryTypes.h"
#include "game/dismemberment/DismembermentTypes.h"
#include "game/effects/EffectsTypes.h"
#include "game/enemies/EnemyTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelDataStorage.h"
#include "game/flow/LevelLocation.h"
#include "game/items/ItemData.h"
#include "game/items/ItemDataStorage.h"
#include "game/items/ItemName.h"
#include "game/items/ItemTypes.h"
#include "game/items/UsableWeapon.h"
#include "game/level/LevelTypes.h"
#include "game/monetisation/MonetisationTypes.h"
#include "game/player/PlayerTypes.h"
#include "game/ragdoll/RagdollTypes.h"
#include "game/ui/UiTypes.h"
#include "game/weapons/WeaponData.h"
#include "game/weapons/WeaponType.h"
#include "game/weapons/WeaponTypes.h"

namespace {

// The game's enums run from 0 without gaps and print their member names with ToString (empty past
// the last member), so content uses the same names the game prints.
template <class E>
void AddNamedEnum(engine::TypeRegistry& registry) {
  // The names are views, not copies, so they rely on the text behind ToString outliving them. The
  // span passed on below looks into this local vector and is good only until the function returns.
  std::vector<std::pair<std::string_view, E>> members;
  // For an enum with three members the loop takes 0, 1 and 2 and stops at 3, where ToString comes
  // back empty. A member without a name would end the loop early and hide the ones after it.
  for (int value = 0; !ToString(static_cast<E>(value)).empty(); ++value) {
    members.emplace_back(ToString(static_cast<E>(value)), static_cast<E>(value));
  }
  registry.AddEnum<E>(std::span<const std::pair<std::string_view, E>>(members));
}

}  // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
  AddNamedEnum<ItemName>(registry);
  AddNamedEnum<UsableWeapon>(registry);
  AddNamedEnum<WeaponType>(registry);
  AddNamedEnum<LevelLocation>(registry);

  registry.Add<ItemData>("ItemData");
  registry.Add<ItemDataStorage>("ItemDataStorage");
  // The string is the name content uses and need not match the C++ one: this nested type goes by
  // WeaponUpgradeData.
  registry.Add<WeaponData::UpgradeData>("WeaponUpgradeData");
  registry.Add<WeaponData>("WeaponData");
  registry.Add<LevelData>("LevelData");
  registry.Add<LevelDataStorage>("LevelDataStorage");

  RegisterCoreTypes(registry);
  RegisterActorTypes(registry);
  RegisterSoundTypes(registry);
  RegisterAiTypes(registry);
  RegisterEnemyTypes(registry);
  RegisterAllyTypes(registry);
  RegisterPlayerTypes(registry);
  RegisterFlowTypes(registry);
  RegisterLevelTypes(registry);
  RegisterMonetisationTypes(registry);
  RegisterItemTypes(registry);
  RegisterWeaponTypes(registry);
  RegisterGameUiTypes(registry);
  RegisterDeliveryTypes(registry);
  RegisterRagdollTypes(registry);
  RegisterDismembermentTypes(registry);
  RegisterEffectsTypes(registry);
}
