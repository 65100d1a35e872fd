#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

#include "engine/content/ValueKind.h"

namespace engine {

class AssetCheck;
class Component;
class GameObject;
class Object;

// How large content may make the numbers of a field. Every number must fit its C++ type; those
// of a distance (a position, a length, a size, in metres) stay within MaxDistance as well, so no
// authored shape outgrows what physics and the navigation build can hold.
enum class FieldRange : std::uint8_t { Any, Distance };
inline constexpr float MaxDistance = 1.0e5f;  // m

// One authored field: its name in content (the code name, "_maxHealth"), its kind, and how to
// reach it inside an object of the registered type.
struct FieldInfo {
  std::string name;
  const ValueKind* kind = nullptr;
  std::function<void*(void* object)> access;
  FieldRange range = FieldRange::Any;
};

// What an authored event passes to an operation: a constant written in content, or (EventObject)
// the object the event itself names when it fires (a waypoint reached, a target chosen), null for
// an event that names none.
enum class ArgumentType : std::uint8_t { None, Bool, Int, Float, String, EventObject };
using OperationArgument = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

// Something content may call from an authored event: a named member of a component (or of
// GameObject), taking no argument or one constant.
struct OperationInfo {
  std::string name;
  ArgumentType argument = ArgumentType::None;
  // Called with the target; does nothing when the target is not of the operation's class.
  std::function<void(Object& target, const OperationArgument& argument)> invoke;
};

struct EnumInfo {
  std::type_index type{typeid(void)};
  std::vector<std::pair<std::string, std::int64_t>> members;

  const std::string* NameOf(std::int64_t value) const;
  bool ValueOf(std::string_view name, std::int64_t& value) const;
};

// Everything content knows about one registered class: a component, a plain record (stats, an AI
// state, a level goal) or a data asset. Objects are handled as void* pointing at the registered
// type itself; `Upcast` reaches a base that was declared with TypeBuilder::Base.
struct TypeInfo {
  struct BaseCast {
    std::type_index type;
    std::function<void*(void*)> upcast;
  };

  std::string name;
  std::type_index type{typeid(void)};
  bool isComponent = false;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<BaseCast> bases;  // every declared base, direct or not

  // Plain classes that can be made (not abstract, default constructible).
  void* (*create)() = nullptr;
  void (*destroy)(void* object) = nullptr;
  std::shared_ptr<void> (*createShared)() = nullptr;
  // Components: a new instance with its Behaviour callbacks set, ready for AttachComponent.
  std::unique_ptr<Component> (*createComponent)() = nullptr;
  void* (*fromComponent)(Component& component) = nullptr;
  // Data assets: the class's own rule over a loaded object (TypeBuilder::Check), or empty.
  std::function<void(const void* object, AssetCheck& check)> check;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  bool DerivesFrom(std::type_index base) const;
  // `object` seen as `target` (this type or one of its bases), or null when it is neither.
  void* Upcast(void* object, std::type_index target) const;
  // A never-attached instance used to check which references a component can satisfy; null for
  // abstract components.
  const Component* Prototype() const;

 private:
  mutable std::unique_ptr<Component> _prototype;
};

}  // namespace engine
