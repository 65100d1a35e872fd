#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/MinMax.h"
#include "engine/math/Vector.h"

namespace engine {

class AuthoredEvent;
class TemplateRef;

// What an authored field holds, as far as content is concerned. Every C++ field type that can be
// registered maps to one of these (see KindOf below).
enum class ValueTag : std::uint8_t {
  Bool,
  Int,
  Float,
  String,
  Enum,           // by member name
  Vector2,        // [x, y]
  Vector3,        // [x, y, z]
  Color,          // [r, g, b(, a)] or "#RRGGBB(AA)"
  Curve,          // keys with tangents
  FloatRange,     // MinMax<float>
  IntRange,       // MinMax<int>
  List,           // std::vector of any other kind
  Record,         // a registered plain class, held by value
  Polymorphic,    // std::unique_ptr<Base>, authored with the concrete type's name
  ObjectRef,      // Ref<GameObject> or GameObject*, in the same scene or template
  ComponentRef,   // Ref<T> or T* for a component (or an interface components implement)
  Asset,          // std::shared_ptr<const T>, a data asset by path
  Template,       // TemplateRef, an object template by path
  Event,          // AuthoredEvent, a list of operation calls
};

// How content reaches into one C++ field type without knowing it: a tag plus the few type-erased
// operations that tag needs. One immutable instance per C++ type, made on first use.
struct ValueKind {
  ValueTag tag = ValueTag::Bool;
  // The enum, record, polymorphic base, referenced component or asset type.
  std::type_index type{typeid(void)};

  // Enum
  std::int64_t (*getEnum)(const void* field) = nullptr;
  void (*setEnum)(void* field, std::int64_t value) = nullptr;

  // List
  const ValueKind* element = nullptr;
  std::size_t (*size)(const void* list) = nullptr;
  void (*resize)(void* list, std::size_t size) = nullptr;
  void* (*at)(void* list, std::size_t index) = nullptr;
  const void* (*atConst)(const void* list, std::size_t index) = nullptr;

  // Polymorphic: `adopt` takes ownership of an object already cast to the base type (or clears
  // the field for null); `held` gives the most derived object, `heldType` its dynamic type.
  void (*adopt)(void* field, void* base) = nullptr;
  const void* (*held)(const void* field) = nullptr;
  std::type_index (*heldType)(const void* field) = nullptr;

  // ObjectRef and ComponentRef: whether a target fits the field, and storing it.
  bool (*accepts)(const Object& target) = nullptr;
  bool acceptsTransform = false;
  void (*bind)(void* field, Object* target) = nullptr;

  // Asset: `typed` points at the asset as the field's type, `owner` keeps it alive.
  void (*setAsset)(void* field, const std::shared_ptr<const void>& owner, const void* typed) = nullptr;
};

template <class M>
const ValueKind& KindOf();

namespace detail {

template <class M>
struct IsVector : std::false_type {};
template <class E>
struct IsVector<std::vector<E>> : std::true_type {
  using Element = E;
};

template <class M>
struct IsUniquePtr : std::false_type {};
template <class B>
struct IsUniquePtr<std::unique_ptr<B>> : std::true_type {
  using Pointee = B;
};

template <class M>
struct IsSharedPtr : std::false_type {};
template <class A>
struct IsSharedPtr<std::shared_ptr<A>> : std::true_type {
  using Pointee = A;
};

template <class M>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};

template <class T>
void MakeReferenceKind(ValueKind& kind) {
  kind.tag = std::is_same_v<T, GameObject> ? ValueTag::ObjectRef : ValueTag::ComponentRef;
  kind.type = typeid(T);
  kind.accepts = [](const Object& target) { return dynamic_cast<const T*>(&target) != nullptr; };
  kind.acceptsTransform = std::is_base_of_v<T, Transform>;
}

template <class M>
ValueKind MakeKind() {
  ValueKind kind;
  if constexpr (std::is_same_v<M, bool>) {
    kind.tag = ValueTag::Bool;
  } else if constexpr (std::is_same_v<M, int>) {
    kind.tag = ValueTag::Int;
  } else if constexpr (std::is_same_v<M, float>) {
    kind.tag = ValueTag::Float;
  } else if constexpr (std::is_same_v<M, std::string>) {
    kind.tag = ValueTag::String;
  } else if constexpr (std::is_enum_v<M>) {
    kind.tag = ValueTag::Enum;
    kind.type = typeid(M);
    kind.getEnum = [](const void* field) { return static_cast<std::int64_t>(*static_cast<const M*>(field)); };
    kind.setEnum = [](void* field, std::int64_t value) { *static_cast<M*>(field) = static_cast<M>(value); };
  } else if constexpr (std::is_same_v<M, Vector2>) {
    kind.tag = ValueTag::Vector2;
  } else if constexpr (std::is_same_v<M, Vector3>) {
    kind.tag = ValueTag::Vector3;
  } else if constexpr (std::is_same_v<M, Color>) {
    kind.tag = ValueTag::Color;
  } else if constexpr (std::is_same_v<M, Curve>) {
    kind.tag = ValueTag::Curve;
  } else if constexpr (std::is_same_v<M, MinMax<float>>) {
    kind.tag = ValueTag::FloatRange;
  } else if constexpr (std::is_same_v<M, MinMax<int>>) {
    kind.tag = ValueTag::IntRange;
  } else if constexpr (std::is_same_v<M, TemplateRef>) {
    kind.tag = ValueTag::Template;
  } else if constexpr (std::is_same_v<M, AuthoredEvent>) {
    kind.tag = ValueTag::Event;
  } else if constexpr (IsVector<M>::value) {
    using E = typename IsVector<M>::Element;
    kind.tag = ValueTag::List;
    kind.element = &KindOf<E>();
    kind.size = [](const void* list) { return static_cast<const M*>(list)->size(); };
    kind.resize = [](void* list, std::size_t size) { static_cast<M*>(list)->resize(size); };
    kind.at = [](void* list, std::size_t i) -> void* { return &(*static_cast<M*>(list))[i]; };
    kind.atConst = [](const void* list, std::size_t i) -> const void* { return &(*static_cast<const M*>(list))[i]; };
  } else if constexpr (IsUniquePtr<M>::value) {
    using B = typename IsUniquePtr<M>::Pointee;
    static_assert(std::has_virtual_destructor_v<B>, "A polymorphic field's base class needs a virtual destructor");
    kind.tag = ValueTag::Polymorphic;
    kind.type = typeid(B);
    kind.adopt = [](void* field, void* base) { static_cast<M*>(field)->reset(static_cast<B*>(base)); };
    kind.held = [](const void* field) -> const void* { return dynamic_cast<const void*>(static_cast<const M*>(field)->get()); };
    kind.heldType = [](const void* field) -> std::type_index { return typeid(**static_cast<const M*>(field)); };
  } else if constexpr (IsSharedPtr<M>::value) {
    using A = typename IsSharedPtr<M>::Pointee;
    static_assert(std::is_const_v<A>, "Asset fields hold std::shared_ptr<const T>: an asset is shared by everything that loads it");
    kind.tag = ValueTag::Asset;
    kind.type = typeid(std::remove_const_t<A>);
    kind.setAsset = [](void* field, const std::shared_ptr<const void>& owner, const void* typed) {
      *static_cast<M*>(field) = M(owner, static_cast<A*>(typed));
    };
  } else if constexpr (IsRef<M>::value) {
    using T = typename IsRef<M>::Target;
    MakeReferenceKind<T>(kind);
    kind.bind = [](void* field, Object* target) { *static_cast<M*>(field) = dynamic_cast<T*>(target); };
  } else if constexpr (std::is_pointer_v<M> && std::is_polymorphic_v<std::remove_pointer_t<M>>) {
    using T = std::remove_pointer_t<M>;
    MakeReferenceKind<T>(kind);
    kind.bind = [](void* field, Object* target) { *static_cast<M*>(field) = dynamic_cast<T*>(target); };
  } else {
    static_assert(std::is_class_v<M> && std::is_default_constructible_v<M>,
                  "This field type cannot be authored: use a number, bool, string, enum, Vector2, Vector3, Color, Curve, "
                  "MinMax, std::vector, a registered record, std::unique_ptr<Base>, Ref<T>, T*, "
                  "std::shared_ptr<const Asset>, TemplateRef or AuthoredEvent");
    kind.tag = ValueTag::Record;
    kind.type = typeid(M);
  }
  return kind;
}

}  // namespace detail

template <class M>
const ValueKind& KindOf() {
  static const ValueKind kind = detail::MakeKind<M>();
  return kind;
}

}  // namespace engine
