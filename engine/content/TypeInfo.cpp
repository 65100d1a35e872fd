/*
 * Answers name, value and type queries on one enum's or class's description by scanning its
 * vectors in order, so the first match wins and a miss gives null or false. Returned pointers
 * point into those vectors and last only while they are not changed.
 */
#include "engine/content/TypeInfo.h"

namespace engine {

const std::string* EnumInfo::NameOf(std::int64_t value) const {
  for (const auto& [name, memberValue] : members) {
    if (memberValue == value) return &name;
  }
  return nullptr;
}

// On a miss `value` keeps what the caller had in it.
bool EnumInfo::ValueOf(std::string_view name, std::int64_t& value) const {
  for (const auto& [memberName, memberValue] : members) {
    if (memberName == name) {
      value = memberValue;
      return true;
    }
  }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  for (const FieldInfo& field : fields) {
    if (field.name == fieldName) return &field;
  }
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  for (const OperationInfo& operation : operations) {
    if (operation.name == operationName) return &operation;
  }
  return nullptr;
}

bool TypeInfo::DerivesFrom(std::type_index base) const {
  if (base == type) return true;
  for (const BaseCast& cast : bases) {
    if (cast.type == base) return true;
  }
  return false;
}

void* TypeInfo::Upcast(void* object, std::type_index target) const {
  if (target == type) return object;
  for (const BaseCast& cast : bases) {
    // The stored cast is needed because a base can lie at another address inside the object.
    if (cast.type == target) return cast.upcast(object);
  }
  return nullptr;
}

const Component* TypeInfo::Prototype() const {
  // Built on the first request and kept, so later calls return the same instance.
  if (!_prototype && createComponent) _prototype = createComponent();
  return _prototype.get();
}

}  // namespace engine
