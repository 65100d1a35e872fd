/*
 * Listens to an item's interaction event from Awake until OnDestroy and answers it with a one-shot
 * sound.
 */
#include "game/audio/AudioConsumableItem.h"

#include "engine/content/TypeBuilder.h"
#include "game/audio/AudioData.h"
#include "game/items/ConsumableItem.h"

void AudioConsumableItem::Awake() {
  CreateController({&_pickSound});
  if (ConsumableItem* item = _item.Get()) item->OnInterracted.Add(this, &AudioConsumableItem::HandlePickup);
}

void AudioConsumableItem::OnDestroy() {
  // Must name the same object and method as the Add in Awake, or the event would keep calling a
  // destroyed component.
  if (ConsumableItem* item = _item.Get()) item->OnInterracted.Remove(this, &AudioConsumableItem::HandlePickup);
}

void AudioConsumableItem::HandlePickup() {
  PlayOnce(_pickSound);
  if (_resetParentOnPickup) DetachFromParent();
}

void AudioConsumableItem::Describe(engine::TypeBuilder<AudioConsumableItem>& type) {
  type.Field("_item", &AudioConsumableItem::_item)
      .Field("_resetParentOnPickup", &AudioConsumableItem::_resetParentOnPickup)
      .Field("_pickSound", &AudioConsumableItem::_pickSound);
}
