/*
 * Stores the descriptions of classes and enums and finds them by name or C++ type. NewType puts
 * each description in _types, which owns it, and files the same pointer in both maps. Check
 * follows the fields of every stored class and reports types that have no description, so it
 * belongs after all registrations, when their order no longer matters.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/content/ContentErrors.h"
#include "engine/core/World.h"

namespace engine {

TypeRegistry::TypeRegistry() {
  // Not a registered class (nothing authors a GameObject as a field), only a target for events.
  _types.push_back(std::make_unique<TypeInfo>());
  // Stays valid as _types grows, because the vector moves its unique_ptrs and not the objects they
  // own. Skipping NewType keeps this entry out of both maps, so Find does not return it.
  _gameObjectType = _types.back().get();
  _gameObjectType->name = "GameObject";
  _gameObjectType->type = typeid(GameObject);
  TypeBuilder<GameObject> builder(*this, *_gameObjectType);
  builder.Operation("SetActive", &GameObject::SetActive);
  builder.Operation("Destroy", [](GameObject& object) { object.world().Destroy(object); });
}

TypeRegistry::~TypeRegistry() = default;

TypeInfo* TypeRegistry::NewType(std::string name, std::type_index type) {
  // Both refusals come before anything is stored, so a failed call leaves the registry unchanged,
  // and Add stops on the null result.
  if (name.empty() || _byName.contains(name)) {
    Log::Error("TypeRegistry: the type name '", name, "' is empty or already registered; each class needs its own");
    return nullptr;
  }
  if (_byType.contains(type)) {
    Log::Error("TypeRegistry: '", name, "' names a class already registered as '", _byType[type]->name, "'");
    return nullptr;
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = std::move(name);
  info->type = type;
  TypeInfo* result = info.get();
  // The key comes from result->name because `name` has been moved from.
  _byName.emplace(result->name, result);
  _byType.emplace(type, result);
  _types.push_back(std::move(info));
  return result;
}

void TypeRegistry::AddEnumInfo(EnumInfo info) {
  // Several classes may describe the same enum; the first description stands.
  _enums.try_emplace(info.type, std::move(info));
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  const auto found = _byName.find(std::string(name));
  return found == _byName.end() ? nullptr : found->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  const auto found = _byType.find(type);
  return found == _byType.end() ? nullptr : found->second;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type) const {
  const auto found = _enums.find(type);
  return found == _enums.end() ? nullptr : &found->second;
}

void TypeRegistry::Check(ContentErrors& errors) const {
  for (const auto& type : _types) {
    for (const FieldInfo& field : type->fields) CheckKind(*field.kind, type->name + "." + field.name, errors);
  }
}

void TypeRegistry::CheckKind(const ValueKind& kind, const std::string& where, ContentErrors& errors) const {
  switch (kind.tag) {
    case ValueTag::Enum:
      if (!FindEnum(kind.type)) errors.Add("registry", where, "its enum type was never named with AddEnum");
      break;
    case ValueTag::Record:
    case ValueTag::Polymorphic:
    case ValueTag::Asset:
      if (!Find(kind.type)) errors.Add("registry", where, "its class was never registered with Add");
      break;
    case ValueTag::List:
      // Recurses to the innermost element: an unnamed enum in a vector of vectors at
      // "Health._grid" is reported as "Health._grid[][]".
      CheckKind(*kind.element, where + "[]", errors);
      break;
    // The remaining kinds need no registration; a component reference may even name an interface,
    // which has no entry.
    default:
      break;
  }
}

}  // namespace engine
