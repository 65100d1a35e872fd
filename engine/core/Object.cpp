#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {

struct Slot {
  std::uint32_t generation = 1;
  bool occupied = false;
};

// Index 0 is reserved so that a zero id never matches a live object.
struct Registry {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> freeIndices;
};

// Never destroyed: objects held by other statics (a static type registry's prototypes) are
// destroyed at exit, possibly after a registry destroyed in its turn would be gone.
Registry& TheRegistry() {
  static Registry* const registry = new Registry;
  return *registry;
}

}  // namespace

Object::Object() {
  Registry& registry = TheRegistry();
  std::uint32_t index;
  if (registry.freeIndices.empty()) {
    index = static_cast<std::uint32_t>(registry.slots.size());
    registry.slots.emplace_back();
  } else {
    index = registry.freeIndices.back();
    registry.freeIndices.pop_back();
  }
  Slot& slot = registry.slots[index];
  slot.occupied = true;
  _id = ObjectId{index, slot.generation};
}

Object::~Object() {
  Registry& registry = TheRegistry();
  Slot& slot = registry.slots[_id.index];
  slot.occupied = false;
  ++slot.generation;
  registry.freeIndices.push_back(_id.index);
}

bool Object::IsAlive(ObjectId id) {
  const Registry& registry = TheRegistry();
  if (id.index == 0 || id.index >= registry.slots.size()) return false;
  const Slot& slot = registry.slots[id.index];
  return slot.occupied && slot.generation == id.generation;
}

}  // namespace engine
