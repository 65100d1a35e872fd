/*
 * Binds the authored template and amount to content; the linked chests stay out because GroupItems
 * fills them.
 */
#include "game/items/DistributedItem.h"

#include "engine/content/TypeBuilder.h"

void DistributedItem::Describe(engine::TypeBuilder<DistributedItem>& type) {
  type.Field("Template", &DistributedItem::Template).Field("Count", &DistributedItem::Count);
}
