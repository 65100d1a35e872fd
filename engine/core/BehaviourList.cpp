/*
 * Keeps one phase's behaviours in an array that only Merge compacts or extends, so indices hold
 * during a walk. Each behaviour stores its own position, which spares Remove a search.
 */
#include "engine/core/BehaviourList.h"

namespace engine {

void BehaviourList::Add(Behaviour& behaviour) {
  int& slot = behaviour._listSlots[_phase];
  if (slot != NoSlot) return;
  // Pending index 0 becomes -2 and index 2 becomes -4, leaving -1 for NoSlot; Remove recovers 2 as
  // 4 - 2.
  slot = -static_cast<int>(_pending.size()) - 2;
  _pending.push_back(&behaviour);
}

void BehaviourList::Remove(Behaviour& behaviour) {
  int& slot = behaviour._listSlots[_phase];
  if (slot >= 0) {
    _items[static_cast<std::size_t>(slot)] = nullptr;
    ++_holes;
  } else if (slot != NoSlot) {
    _pending[static_cast<std::size_t>(-slot - 2)] = nullptr;
  }
  slot = NoSlot;
}

void BehaviourList::Merge() {
  if (_holes > 0) {
    std::size_t kept = 0;
    // Compacts in place and keeps call order; `kept` never overtakes the element being read.
    for (Behaviour* behaviour : _items) {
      if (!behaviour) continue;
      behaviour->_listSlots[_phase] = static_cast<int>(kept);
      _items[kept++] = behaviour;
    }
    _items.resize(kept);
    _holes = 0;
  }
  for (Behaviour* behaviour : _pending) {
    if (!behaviour) continue;
    behaviour->_listSlots[_phase] = static_cast<int>(_items.size());
    _items.push_back(behaviour);
  }
  _pending.clear();
}

}  // namespace engine
