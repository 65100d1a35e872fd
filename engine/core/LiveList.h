#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// The components a world system serves: they join when they become live and leave when they stop
// being live (Component::OnLiveChanged). Walking the list is safe against joins and leaves made by
// the callbacks it runs: a leaver is skipped, a joiner waits for the next walk. Order is join order.
template <class T>
class LiveList {
 public:
  void Add(T& item) { _items.push_back(&item); }

  void Remove(T& item) {
    const auto it = std::find(_items.begin(), _items.end(), &item);
    if (it == _items.end()) return;
    if (_walking > 0) {
      *it = nullptr;
      _holes = true;
    } else {
      _items.erase(it);
    }
  }

  template <class F>
  void ForEach(F&& visit) {
    const std::size_t count = _items.size();
    ++_walking;
    for (std::size_t i = 0; i < count; ++i) {
      if (T* item = _items[i]) visit(*item);
    }
    if (--_walking == 0 && _holes) {
      std::erase(_items, nullptr);
      _holes = false;
    }
  }

  // Outside a walk every entry is non-null.
  const std::vector<T*>& Items() const { return _items; }
  std::size_t Size() const { return _items.size(); }
  bool Empty() const { return _items.empty(); }

 private:
  std::vector<T*> _items;
  int _walking = 0;
  bool _holes = false;
};

}  // namespace engine
