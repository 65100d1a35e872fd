#pragma once

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class ChestBehaviour;

// One kind of loot that a chest group shares out: Count items in all, made from Template (a
// collectable pickup), split over the chests the group links to it.
struct DistributedItem {
  static void Describe(engine::TypeBuilder<DistributedItem>& type);

  engine::TemplateRef Template;
  int Count = 0;
  // Filled by the group at run time; not authored.
  std::vector<engine::Ref<ChestBehaviour>> LinkedChests;
};
