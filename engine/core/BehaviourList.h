#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

// The behaviours called in one frame phase. Walks are never disturbed: removal only empties a
// slot, and additions wait in a pending list until Merge, which the world calls at the start of
// each frame. That is also why objects made during a frame join the next frame's updates.
class BehaviourList {
 public:
  explicit BehaviourList(FramePhase phase) : _phase(static_cast<std::size_t>(phase)) {}

  void Add(Behaviour& behaviour);
  void Remove(Behaviour& behaviour);
  void Merge();

  template <class F>
  void ForEach(F&& call) {
    const std::size_t count = _items.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (Behaviour* behaviour = _items[i]) call(*behaviour);
    }
  }

  std::size_t Size() const { return _items.size() - _holes; }

 private:
  // A behaviour's slot holds its index in _items, or -(index + 2) for an index in _pending.
  static constexpr int NoSlot = -1;

  std::size_t _phase;
  std::vector<Behaviour*> _items;
  std::vector<Behaviour*> _pending;
  std::size_t _holes = 0;
};

}  // namespace engine
