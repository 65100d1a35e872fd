/*
 * Binds the private fields of an item description to the names used for them in content.
 */
#include "game/items/ItemData.h"

#include "engine/content/TypeBuilder.h"

void ItemData::Describe(engine::TypeBuilder<ItemData>& type) {
  type.Field("_name", &ItemData::_name)
      .Field("_nameText", &ItemData::_nameText)
      .Field("_description", &ItemData::_description)
      .Field("_icon", &ItemData::_icon);
}
