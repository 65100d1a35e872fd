#include "game/items/HealItem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "game/actors/EntityStats.h"
#include "game/player/PlayerBehaviour.h"

void HealItem::HandleInterraction() {
  // Healing by the whole maximum fills the bar; EntityStats holds it at the maximum.
  if (EntityStats* stats = Player() ? Player()->Stats() : nullptr) stats->Heal(stats->MaxHealth());
  gameObject().SetActive(false);
}

void HealItem::Describe(engine::TypeBuilder<HealItem>& type) { type.Base<ConsumableItem>(); }
