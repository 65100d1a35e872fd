#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace app {

// Every component of one kind in the world, inactive objects' included, for a driver that looks at
// them each frame: the whole world is searched again only when its objects may have changed (a
// new object is appended as the last one; a removed one lowers the count), and at the latest every
// RescanFrames, which also catches a new object that took the memory of a removed last one. The
// list holds weak references, so a destroyed component reads as null until the next search.
template <class T>
class WorldSearch {
 public:
  static constexpr int RescanFrames = 30;

  const std::vector<engine::Ref<T>>& Find(const engine::World& world) {
    Search(world);
    return _found;
  }
  // Searches the world if it is due; true when it did, so the list may hold new components.
  bool Search(const engine::World& world) {
    const auto& objects = world.Objects();
    const engine::GameObject* last = objects.empty() ? nullptr : objects.back().get();
    if (++_framesSinceSearch < RescanFrames && objects.size() == _count && last == _last) return false;
    _framesSinceSearch = 0;
    _count = objects.size();
    _last = last;
    _scratch.clear();
    world.FindObjectsOfType(_scratch, true);
    _found.assign(_scratch.begin(), _scratch.end());
    return true;
  }
  const std::vector<engine::Ref<T>>& Found() const { return _found; }

 private:
  std::vector<T*> _scratch;
  std::vector<engine::Ref<T>> _found;
  int _framesSinceSearch = RescanFrames;
  std::size_t _count = 0;
  const engine::GameObject* _last = nullptr;
};

}  // namespace app
