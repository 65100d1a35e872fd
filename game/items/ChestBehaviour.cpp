/*
 * Makes a chest that hides an item while it stands and releases it on death. Awake stows the item
 * and subscribes to the damage event, which is passed on as OnHitted; ProcessDeath then brings the
 * item back.
 */
#include "game/items/ChestBehaviour.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/actors/EntityStats.h"
#include "game/allies/BaseAllyBehaviour.h"
#include "game/items/ConsumableItem.h"

void ChestBehaviour::Awake() {
  EntityBehaviour::Awake();
  TakeItem();
  if (_stats) _stats->OnDamageTaken.Add(this, &ChestBehaviour::HandleHit);
}

void ChestBehaviour::OnDestroy() {
  if (_stats) _stats->OnDamageTaken.Remove(this, &ChestBehaviour::HandleHit);
  EntityBehaviour::OnDestroy();
}

void ChestBehaviour::TakeItem() {
  // An item already set is kept, and a chest without one simply drops nothing.
  if (_itemToDrop) return;
  ConsumableItem* item = GetComponentInChildren<ConsumableItem>();
  if (!item) return;
  _itemToDrop = item;
  item->gameObject().SetActive(false);
}

void ChestBehaviour::TakeDamage(const AttackInfo& info) {
  // Hits by allies are ignored; one without an attacker still counts, as the cast of null gives
  // null.
  if (dynamic_cast<const BaseAllyBehaviour*>(info.Attacker())) return;
  EntityBehaviour::TakeDamage(info);
}

void ChestBehaviour::HandleHit() { OnHitted.Invoke(); }

void ChestBehaviour::ProcessDeath() {
  EntityBehaviour::ProcessDeath();
  OnDestroyed.Invoke();
  ConsumableItem* item = _itemToDrop.Get();
  // Cleared before the drop, so a repeated call releases nothing more.
  _itemToDrop = nullptr;
  if (!item) return;
  item->gameObject().SetActive(true);
  item->transform().SetParent(nullptr, true);
}

void ChestBehaviour::Describe(engine::TypeBuilder<ChestBehaviour>& type) {
  type.Base<EntityBehaviour>()
      .Field("OnDestroyed", &ChestBehaviour::OnDestroyed)
      .Field("OnHitted", &ChestBehaviour::OnHitted);
}
