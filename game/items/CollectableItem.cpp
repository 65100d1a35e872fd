/*
 * Turns a walked-into pickup into a count of one item kind, added to the inventory's temporary
 * list. Kind and count come from content, and SetCount can replace the count with a chest's share.
 */
#include "game/items/CollectableItem.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/items/ItemData.h"

void CollectableItem::SetCount(int count) {
  _count = count;
  OnCountChanged.Invoke();
}

void CollectableItem::HandleInterraction() {
  // Hiding comes before the kind is checked, so a pickup without Data disappears too, adding
  // nothing.
  gameObject().SetActive(false);
  if (!_data) {
    engine::Log::Error(gameObject().Name(), "/CollectableItem: picked up without Data, so no item kind to add");
    return;
  }
  if (::Inventory* inventory = GameManager::Inventory()) inventory->AddItemTemp(_data->Name(), _count);
}

void CollectableItem::Describe(engine::TypeBuilder<CollectableItem>& type) {
  type.Base<ConsumableItem>().Field("Data", &CollectableItem::_data).Field("_count", &CollectableItem::_count);
}
