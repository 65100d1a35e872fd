#pragma once

#include <concepts>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to a game object or component. It reads as null once its target has been
// destroyed (at the end of the frame that called Destroy); a switched-off object is still alive.
// Checking costs one array lookup, so holding Refs in per-frame code is fine.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : _target(target), _id(target ? IdOf(target) : ObjectId{}) {}
  Ref(T& target) : Ref(&target) {}

  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return Object::IsAlive(_id) ? _target : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  static ObjectId IdOf(const T* target) {
    if constexpr (std::is_base_of_v<Object, T>) {
      return static_cast<const Object*>(target)->Id();
    } else {
      // Interfaces implemented by components: reach the Object part through the dynamic type.
      const auto* object = dynamic_cast<const Object*>(target);
      return object ? object->Id() : ObjectId{};
    }
  }

  T* _target = nullptr;
  ObjectId _id;
};

}  // namespace engine
