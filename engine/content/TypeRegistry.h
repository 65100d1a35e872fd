#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/content/TypeInfo.h"

namespace engine {

class ContentErrors;
template <class T>
class TypeBuilder;

// The classes content can name: components, plain records, polymorphic sub-objects and data
// assets, each with its authored fields and operations.
//
// A class describes itself beside its own code with a static function,
//
//   static void Describe(engine::TypeBuilder<Health>& type) {
//     type.Field("_maxHealth", &Health::_maxHealth).Operation("Heal", &Health::Heal);
//   }
//
// and each subsystem adds its classes to the registry once at start-up: registry.Add<Health>("Health").
// Registration is explicit rather than done by static objects so that nothing depends on which
// object files the linker keeps, and so a test can build a registry of its own.
class TypeRegistry {
 public:
  TypeRegistry();
  ~TypeRegistry();
  TypeRegistry(const TypeRegistry&) = delete;
  TypeRegistry& operator=(const TypeRegistry&) = delete;

  // Registers T under `name` and runs T::Describe if T has one. Base classes named with
  // TypeBuilder::Base must be added first. Adding a name or a class twice is refused with a log line.
  template <class T>
  void Add(std::string name);

  // Names the members of an enum used by authored fields.
  template <class E>
  void AddEnum(std::initializer_list<std::pair<std::string_view, E>> members) {
    AddEnum(std::span<const std::pair<std::string_view, E>>(members.begin(), members.size()));
  }
  // The same from a table kept elsewhere (an enum whose names the game also prints).
  template <class E>
  void AddEnum(std::span<const std::pair<std::string_view, E>> members) {
    static_assert(std::is_enum_v<E>);
    EnumInfo info;
    info.type = typeid(E);
    for (const auto& [memberName, value] : members) {
      info.members.emplace_back(std::string(memberName), static_cast<std::int64_t>(value));
    }
    AddEnumInfo(std::move(info));
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }
  const EnumInfo* FindEnum(std::type_index type) const;
  const std::vector<std::unique_ptr<TypeInfo>>& Types() const { return _types; }

  // The operations every game object offers to authored events (SetActive, Destroy).
  const TypeInfo& GameObjectType() const { return *_gameObjectType; }

  // Problems in the registrations themselves: fields whose record, enum, polymorphic base or
  // asset class was never registered. Reported under the file label "registry".
  void Check(ContentErrors& errors) const;

 private:
  template <class T>
  friend class TypeBuilder;

  TypeInfo* NewType(std::string name, std::type_index type);
  void AddEnumInfo(EnumInfo info);
  void CheckKind(const ValueKind& kind, const std::string& where, ContentErrors& errors) const;

  std::vector<std::unique_ptr<TypeInfo>> _types;
  std::unordered_map<std::string, TypeInfo*> _byName;
  std::unordered_map<std::type_index, TypeInfo*> _byType;
  std::unordered_map<std::type_index, EnumInfo> _enums;
  TypeInfo* _gameObjectType = nullptr;
};

}  // namespace engine

#include "engine/content/TypeBuilder.h"

namespace engine {

template <class T>
void TypeRegistry::Add(std::string name) {
  static_assert(!std::is_same_v<T, Transform>, "The Transform is authored as the object's pose, not as a component");
  TypeInfo* info = NewType(std::move(name), typeid(T));
  if (!info) return;
  if constexpr (std::is_base_of_v<Component, T>) {
    info->isComponent = true;
    info->fromComponent = [](Component& component) -> void* { return static_cast<T*>(&component); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      info->createComponent = []() -> std::unique_ptr<Component> {
        auto component = std::make_unique<T>();
        if constexpr (std::is_base_of_v<Behaviour, T>) component->SetCallbacks(BehaviourCallbacksOf<T>());
        return component;
      };
    }
  } else if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
    info->create = []() -> void* { return new T(); };
    info->destroy = [](void* object) { delete static_cast<T*>(object); };
    info->createShared = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
  }
  TypeBuilder<T> builder(*this, *info);
  if constexpr (std::is_base_of_v<Component, T>) builder.Operation("SetEnabled", &Component::SetEnabled);
  if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
}

}  // namespace engine
