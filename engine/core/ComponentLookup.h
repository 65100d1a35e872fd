#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace detail {
std::size_t NextLookupTypeIndex();
}  // namespace detail

// A small dense index per looked-up type, so that finding its list is an array lookup.
template <class T>
std::size_t LookupTypeIndex() {
  static const std::size_t index = detail::NextLookupTypeIndex();
  return index;
}

// The lists behind the world's lookups by type: per type, the components of that type (a dynamic
// cast, so bases and interfaces too) in the order a scan of the world's objects meets them, object
// after object and then in each object's order. A list is made again by one scan at its first
// lookup after any object or component joined or left the world, or the objects changed order;
// until then a lookup walks only the components of its type. Activation and destruction underway
// change often and say nothing about membership, so lookups check those themselves.
class ComponentLookup {
 public:
  struct Match {
    Component* component;
    void* found;  // the component as the looked-up type
  };

  // Called by the world whenever what a scan would meet changes.
  void Invalidate() { ++_version; }

  template <class T>
  const std::vector<Match>& Of(const std::vector<std::unique_ptr<GameObject>>& objects) {
    const std::size_t index = LookupTypeIndex<T>();
    if (index >= _lists.size()) _lists.resize(index + 1);
    List& list = _lists[index];
    if (list.version != _version) {
      list.matches.clear();
      for (const auto& object : objects) {
        for (const auto& component : object->Components()) {
          if (T* found = dynamic_cast<T*>(component.get())) list.matches.push_back({component.get(), found});
        }
      }
      list.version = _version;
    }
    return list.matches;
  }

 private:
  struct List {
    std::uint64_t version = 0;
    std::vector<Match> matches;
  };

  std::uint64_t _version = 1;
  std::vector<List> _lists;
};

}  // namespace engine
