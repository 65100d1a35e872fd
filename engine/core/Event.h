#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace engine {

// Identifies a callback added as a plain function, for removing it later.
struct EventToken {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(EventToken, EventToken) = default;
};

// An ordered list of callbacks fired with Args.
//
// Callbacks are added either as an (object, member function) pair, removable by the same pair, or
// as any callable, removable by the token Add returns. Removing something absent does nothing.
// Firing walks the list as it stood when the firing began: callbacks added meanwhile run from the
// next firing on, and callbacks removed meanwhile still run this time. Firing allocates nothing.
template <class... Args>
class Event {
 public:
  template <class T>
  void Add(T* object, void (T::*method)(Args...)) {
    Entry entry;
    entry.object = object;
    static_assert(sizeof(method) <= sizeof(entry.method));
    std::memcpy(entry.method, &method, sizeof(method));
    entry.invoke = &InvokeMember<T>;
    Append(std::move(entry));
  }

  template <class T>
  void Remove(T* object, void (T::*method)(Args...)) {
    unsigned char key[sizeof(Entry::method)] = {};
    std::memcpy(key, &method, sizeof(method));
    RemoveWhere([&](const Entry& e) {
      return e.object == object && e.invoke == &InvokeMember<T> && std::memcmp(e.method, key, sizeof(key)) == 0;
    });
  }

  template <class F>
    requires std::invocable<F&, Args...>
  EventToken Add(F&& callback) {
    Entry entry;
    entry.function = std::forward<F>(callback);
    const EventToken token{++_lastToken};
    entry.token = token;
    Append(std::move(entry));
    return token;
  }

  void Remove(EventToken token) {
    if (token) RemoveWhere([&](const Entry& e) { return e.token == token; });
  }

  void Clear() {
    _added.clear();
    if (_firingDepth > 0) {
      _clearAfterFiring = true;
      return;
    }
    _entries.clear();
  }

  void Invoke(Args... args) {
    const std::size_t count = _entries.size();
    ++_firingDepth;
    for (std::size_t i = 0; i < count; ++i) {
      // Entries added during a firing wait in _added, so this vector never reallocates under us.
      Entry& entry = _entries[i];
      if (entry.invoke) {
        entry.invoke(entry.object, entry.method, args...);
      } else {
        entry.function(args...);
      }
    }
    if (--_firingDepth == 0) ApplyDeferredChanges();
  }

  std::size_t Count() const { return _entries.size() + _added.size(); }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    void* object = nullptr;
    alignas(std::max_align_t) unsigned char method[16] = {};
    void (*invoke)(void*, const unsigned char*, Args...) = nullptr;
    std::function<void(Args...)> function;
    EventToken token;
    bool removed = false;
  };

  template <class T>
  static void InvokeMember(void* object, const unsigned char* methodBytes, Args... args) {
    void (T::*method)(Args...);
    std::memcpy(&method, methodBytes, sizeof(method));
    (static_cast<T*>(object)->*method)(args...);
  }

  void Append(Entry&& entry) {
    if (_firingDepth > 0) {
      _added.push_back(std::move(entry));
    } else {
      _entries.push_back(std::move(entry));
    }
  }

  template <class Match>
  void RemoveWhere(Match match) {
    for (std::size_t i = _added.size(); i-- > 0;) {
      if (match(_added[i])) {
        _added.erase(_added.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
    // The most recently added match goes first, so adding a callback twice and removing it once
    // leaves it once.
    for (std::size_t i = _entries.size(); i-- > 0;) {
      Entry& entry = _entries[i];
      if (entry.removed || !match(entry)) continue;
      if (_firingDepth > 0) {
        entry.removed = true;
        _hasDeferredRemovals = true;
      } else {
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return;
    }
  }

  void ApplyDeferredChanges() {
    if (_clearAfterFiring) {
      _entries.clear();
      _clearAfterFiring = false;
      _hasDeferredRemovals = false;
    }
    if (_hasDeferredRemovals) {
      std::erase_if(_entries, [](const Entry& e) { return e.removed; });
      _hasDeferredRemovals = false;
    }
    for (Entry& entry : _added) _entries.push_back(std::move(entry));
    _added.clear();
  }

  std::vector<Entry> _entries;
  std::vector<Entry> _added;  // added while firing; joins _entries when the firing ends
  std::uint64_t _lastToken = 0;
  int _firingDepth = 0;
  bool _hasDeferredRemovals = false;
  bool _clearAfterFiring = false;
};

}  // namespace engine
