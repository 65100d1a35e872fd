#pragma once

// Content internals: turns JSON values into prepared field setters, checking each against the
// field's kind. Used for scenes, templates, data assets and records alike.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/JsonFile.h"
#include "engine/content/ObjectTree.h"

namespace engine {

class AssetDatabase;
class ContentErrors;
class TypeRegistry;

// The objects a file's references may name: its tree so far and the ids in it. Data assets and
// records have none, so references in them are errors.
struct ReferenceScope {
  const std::unordered_map<std::string, int>* ids = nullptr;
  const std::vector<ObjectNode>* nodes = nullptr;
};

class ContentReader {
 public:
  // `assets` may be null when the values read cannot name assets or templates (records read on
  // their own, such as save data).
  ContentReader(const TypeRegistry& registry, AssetDatabase* assets, std::string file, ContentErrors& errors,
                ReferenceScope scope = {});

  // Setters for every key of `object` except the reserved ones; unknown keys are errors.
  std::vector<PreparedField> ReadFields(const TypeInfo& type, const JsonValue& object, const std::string& where,
                                        std::initializer_list<std::string_view> reserved);
  // An empty setter when the value is wrong for the field (the problem is reported).
  FieldSetter ReadField(const FieldInfo& field, const JsonValue& value, const std::string& where);

  // [x, y, z] of numbers in `range`; false (with the problem reported) for anything else.
  bool ReadVector3(const JsonValue& value, const std::string& where, FieldRange range, Vector3& out);

  void Error(const std::string& where, std::string message);
  const std::string& File() const { return _file; }

 private:
  FieldSetter ReadValue(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadEnum(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadColor(const JsonValue& value, const std::string& where);
  FieldSetter ReadCurve(const JsonValue& value, const std::string& where);
  template <class T>
  FieldSetter ReadRange(const JsonValue& value, const std::string& where);
  FieldSetter ReadList(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadRecord(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadPolymorphic(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadReference(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadAsset(const ValueKind& kind, const JsonValue& value, const std::string& where);
  FieldSetter ReadTemplate(const JsonValue& value, const std::string& where);
  FieldSetter ReadEvent(const JsonValue& value, const std::string& where);

  // The node an id names, or -1 (with the problem reported).
  int ResolveId(const JsonValue& value, const std::string& where);
  bool ReadNumber(const JsonValue& value, const std::string& where, FieldRange range, float& out);
  // A list of exactly out.size() numbers in `range`, described as `expected` ("[x, y]").
  bool ReadNumbers(const JsonValue& value, const std::string& where, std::string_view expected, FieldRange range,
                   std::span<float> out);
  void RangeError(const std::string& where, FieldRange range, const JsonValue& value);
  FieldSetter Mismatch(const std::string& where, std::string_view expected, const JsonValue& value);

  const TypeRegistry& _registry;
  AssetDatabase* _assets;
  std::string _file;
  ContentErrors& _errors;
  ReferenceScope _scope;
  // The range of the field being read: it holds for every number inside its value (list elements,
  // vector components), while records and sub-objects inside it use their own fields' ranges.
  FieldRange _range = FieldRange::Any;
};

}  // namespace engine
