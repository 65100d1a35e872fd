#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/content/TypeInfo.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"

namespace engine {

namespace detail {
template <class A>
struct ArgumentTraits;
template <>
struct ArgumentTraits<bool> {
  static constexpr ArgumentType type = ArgumentType::Bool;
};
template <>
struct ArgumentTraits<int> {
  static constexpr ArgumentType type = ArgumentType::Int;
};
template <>
struct ArgumentTraits<float> {
  static constexpr ArgumentType type = ArgumentType::Float;
};
template <>
struct ArgumentTraits<std::string> {
  static constexpr ArgumentType type = ArgumentType::String;
};
template <>
struct ArgumentTraits<GameObject*> {
  static constexpr ArgumentType type = ArgumentType::EventObject;
};

// The argument type of a callable taking (target, argument): a lambda or a function pointer.
template <class F, class = void>
struct SecondParameter {};
template <class F>
struct SecondParameter<F, std::void_t<decltype(&F::operator())>> : SecondParameter<decltype(&F::operator())> {};
template <class L, class R, class Target, class A>
struct SecondParameter<R (L::*)(Target, A) const, void> {
  using Type = std::remove_cvref_t<A>;
};
template <class R, class Target, class A>
struct SecondParameter<R (*)(Target, A), void> {
  using Type = std::remove_cvref_t<A>;
};
}  // namespace detail

// What a class's static Describe function receives: it names the authored fields (private ones
// too, by their code names), the operations authored events may call, declared bases whose
// fields and operations this class shares, and the enums its fields use.
template <class T>
class TypeBuilder {
 public:
  TypeBuilder(TypeRegistry& registry, TypeInfo& info) : _registry(registry), _info(info) {}

  // A field of T or of one of its bases; FieldRange::Distance for positions and sizes in metres.
  template <class M, class C>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Field(std::string_view name, M C::*member, FieldRange range = FieldRange::Any) {
    if (IsReserved(name) || _info.FindField(name)) {
      Log::Error("Type '", _info.name, "': field name '", name, "' is taken; pick another");
      return *this;
    }
    _info.fields.push_back(FieldInfo{std::string(name), &KindOf<M>(),
                                     [member](void* object) -> void* { return &(static_cast<T*>(object)->*member); },
                                     range});
    return *this;
  }

  // Takes over the fields, operations and bases of B, which must already be registered. Needed
  // for polymorphic fields and asset fields declared with the base type.
  template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
  TypeBuilder& Base() {
    const TypeInfo* base = _registry.Find<B>();
    if (!base) {
      Log::Error("Type '", _info.name, "': register its base class before it");
      return *this;
    }
    auto up = [](void* object) -> void* { return static_cast<B*>(static_cast<T*>(object)); };
    _info.bases.push_back(TypeInfo::BaseCast{typeid(B), up});
    for (const TypeInfo::BaseCast& further : base->bases) {
      _info.bases.push_back(TypeInfo::BaseCast{further.type, [up, next = further.upcast](void* object) {
                                                 return next(up(object));
                                               }});
    }
    for (const FieldInfo& field : base->fields) {
      if (_info.FindField(field.name)) continue;
      _info.fields.push_back(FieldInfo{field.name, field.kind,
                                       [up, access = field.access](void* object) { return access(up(object)); },
                                       field.range});
    }
    for (const OperationInfo& operation : base->operations) {
      if (!_info.FindOperation(operation.name)) _info.operations.push_back(operation);
    }
    return *this;
  }

  // An operation taking one constant: bool, int, float or std::string (by value or const&); or a
  // GameObject*, the object the firing event names.
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  TypeBuilder& Operation(std::string_view name, void (C::*method)(A)) {
    using Plain = std::remove_cvref_t<A>;
    return AddOperation(name, detail::ArgumentTraits<Plain>::type,
                        [method](Object& target, const OperationArgument& argument) {
                          auto* typed = dynamic_cast<C*>(&target);
                          const Plain* value = std::get_if<Plain>(&argument);
                          if (typed && value) (typed->*method)(*value);
                        });
  }

  // An operation taking one constant through a function of (T&, argument), for members that are
  // overloaded or take more than the constant: [](Animator& a, const std::string& name) { ... }.
  template <class F, class A = typename detail::SecondParameter<F>::Type>
    requires std::invocable<F&, T&, const A&>
  TypeBuilder& Operation(std::string_view name, F function) {
    return AddOperation(name, detail::ArgumentTraits<A>::type,
                        [function](Object& target, const OperationArgument& argument) mutable {
                          auto* typed = dynamic_cast<T*>(&target);
                          const A* value = std::get_if<A>(&argument);
                          if (typed && value) std::invoke(function, *typed, *value);
                        });
  }

  // An operation without argument: a member function of T or of a base, or any function taking T&
  // (for calls that are not members, such as destroying the object).
  template <class F>
    requires std::invocable<F&, T&>
  TypeBuilder& Operation(std::string_view name, F function) {
    return AddOperation(name, ArgumentType::None, [function](Object& target, const OperationArgument&) mutable {
      if (auto* typed = dynamic_cast<T*>(&target)) std::invoke(function, *typed);
    });
  }

  // A rule over a whole data asset of class T that its field kinds cannot express: `rule(asset,
  // check)` (a function, or a const member function taking AssetCheck&) runs after the asset's
  // fields are read and reports problems through `check`; any problem makes the load fail.
  template <class F>
    requires std::invocable<F&, const T&, AssetCheck&>
  TypeBuilder& Check(F rule) {
    _info.check = [rule](const void* object, AssetCheck& check) mutable {
      std::invoke(rule, *static_cast<const T*>(object), check);
    };
    return *this;
  }

  template <class E>
  TypeBuilder& Enum(std::initializer_list<std::pair<std::string_view, E>> members) {
    _registry.AddEnum(members);
    return *this;
  }

 private:
  static bool IsReserved(std::string_view name) { return name == "type" || name == "enabled"; }

  TypeBuilder& AddOperation(std::string_view name, ArgumentType argument,
                            std::function<void(Object&, const OperationArgument&)> invoke) {
    if (const OperationInfo* existing = _info.FindOperation(name)) {
      // A class may redefine an operation it inherited.
      std::erase_if(_info.operations, [existing](const OperationInfo& op) { return &op == existing; });
    }
    _info.operations.push_back(OperationInfo{std::string(name), argument, std::move(invoke)});
    return *this;
  }

  TypeRegistry& _registry;
  TypeInfo& _info;
};

}  // namespace engine
