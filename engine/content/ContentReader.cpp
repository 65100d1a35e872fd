/*
 * Turns parsed JSON values into setters: reading checks a value and resolves its names, ids and
 * paths at once, while the returned setter writes the result into a field later, when objects are
 * built. ReadFields matches keys to fields and goes through ReadField to ReadValue, which recurses
 * for lists, records and polymorphic values. An empty setter stands for a value that could not be
 * read; it spoils the list, record or event around it, but its siblings are still checked. Many
 * setters keep pointers or references into the type descriptions, which must therefore outlive
 * them.
 */
#include "engine/content/ContentReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AuthoredEvent.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/TemplateRef.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {

// The setter copies its value rather than moving it out, so it can run for any number of objects.
// T must be exactly the field's type, because the cast from void* checks nothing: text has to
// arrive here as std::string, a whole number as int.
template <class T>
FieldSetter Constant(T value) {
  return [value = std::move(value)](void* field, const BuildScope&) { *static_cast<T*>(field) = value; };
}

// Call only once IsInteger holds, and before casting to int: 2147483647 passes, 2147483648 does
// not.
bool FitsInt(const JsonValue& value) {
  return value.AsInteger() >= std::numeric_limits<int>::min() && value.AsInteger() <= std::numeric_limits<int>::max();
}

// Checked on the number as parsed: narrowing to float turns numbers beyond its range into infinities.
bool InRange(const JsonValue& number, FieldRange range) {
  // Both limits are inclusive and apply to the magnitude, so the range is symmetric around zero.
  // With FieldRange::Any, 1e39 is refused because the largest float is about 3.4e38.
  const double limit = range == FieldRange::Distance ? MaxDistance : std::numeric_limits<float>::max();
  return std::fabs(number.AsDouble()) <= limit;
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string FieldNames(const TypeInfo& type) {
  std::string names;
  for (const FieldInfo& field : type.fields) names += (names.empty() ? "" : ", ") + field.name;
  return names.empty() ? "no fields" : names;
}

std::string OperationNames(const TypeInfo& type) {
  std::string names;
  for (const OperationInfo& operation : type.operations) names += (names.empty() ? "" : ", ") + operation.name;
  return names.empty() ? "none" : names;
}

// Accepts "#RRGGBB" and "#RRGGBBAA" with digits of either case. `out` is written only on success,
// and alpha stays 1 when it is left out. "#FF8000" gives 255/255 = 1, 128/255 (about 0.502), 0 and
// alpha 1.
bool ParseHexColor(std::string_view text, Color& out) {
  if (text.size() != 7 && text.size() != 9) return false;
  if (text[0] != '#') return false;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // Channel c takes the two digits at 1 + 2c and 2 + 2c, after the '#'. Seven characters make the
  // loop run for c = 0 to 2, nine for c = 0 to 3, which fills `channels` exactly.
  for (std::size_t c = 0; c * 2 + 1 < text.size(); ++c) {
    int value = 0;
    for (std::size_t k = 1 + c * 2; k < 3 + c * 2; ++k) {
      const char ch = text[k];
      int digit = 0;
      if (ch >= '0' && ch <= '9') {
        digit = ch - '0';
      } else if (ch >= 'a' && ch <= 'f') {
        digit = ch - 'a' + 10;
      } else if (ch >= 'A' && ch <= 'F') {
        digit = ch - 'A' + 10;
      } else {
        return false;
      }
      value = value * 16 + digit;
    }
    channels[c] = static_cast<float>(value) / 255.0f;
  }
  out = Color{channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

ContentReader::ContentReader(const TypeRegistry& registry, AssetDatabase* assets, std::string file,
                             ContentErrors& errors, ReferenceScope scope)
    : _registry(registry), _assets(assets), _file(std::move(file)), _errors(errors), _scope(scope) {}

void ContentReader::Error(const std::string& where, std::string message) {
  _errors.Add(_file, where, std::move(message));
}

// The bound in the message comes from MaxDistance, so the text follows the constant when it
// changes; the cast drops any fraction.
void ContentReader::RangeError(const std::string& where, FieldRange range, const JsonValue& value) {
  const std::string bound = std::to_string(static_cast<long>(MaxDistance));
  Mismatch(where, range == FieldRange::Distance ? "a number from -" + bound + " to " + bound : "a number a float can hold",
           value);
}

// Returns an empty setter so that a reader can report and fail in one statement. Callers that
// return something else ignore the result.
FieldSetter ContentReader::Mismatch(const std::string& where, std::string_view expected, const JsonValue& value) {
  Error(where, "expected " + std::string(expected) + ", got " + JsonFile::Describe(value));
  return {};
}

// Returns setters only for the fields that could be read, so the list may be partial; callers that
// need all of it compare the error count before and after. Fields the object does not mention get
// no setter and keep what the built object already holds. Keys in `reserved` are skipped because
// the caller handles them, as ReadPolymorphic does with "type".
std::vector<PreparedField> ContentReader::ReadFields(const TypeInfo& type, const JsonValue& object,
                                                     const std::string& where,
                                                     std::initializer_list<std::string_view> reserved) {
  std::vector<PreparedField> fields;
  if (!object.IsObject()) {
    Mismatch(where, "an object with the fields of " + type.name, object);
    return fields;
  }
  fields.reserve(object.Size());
  for (const auto& [key, value] : object.Members()) {
    if (std::find(reserved.begin(), reserved.end(), key) != reserved.end()) continue;
    const FieldInfo* field = type.FindField(key);
    const std::string fieldWhere = where + "." + std::string(key);
    if (!field) {
      Error(fieldWhere, "unknown field (" + type.name + " has " + FieldNames(type) + ")");
      continue;
    }
    // An empty setter is dropped here without another message, since the reader that returned it
    // has reported the problem.
    if (FieldSetter setter = ReadField(*field, value, fieldWhere)) {
      fields.push_back(PreparedField{field, std::move(setter), 0});
    }
  }
  return fields;
}

// `_range` carries the field's range down to the numbers inside it, however deeply lists nest
// them. It has to be restored afterwards: in a list of records, reading a record's fields changes
// it, and the rest of the outer field must be checked against its own range again.
FieldSetter ContentReader::ReadField(const FieldInfo& field, const JsonValue& value, const std::string& where) {
  const FieldRange outer = _range;
  _range = field.range;
  FieldSetter setter = ReadValue(*field.kind, value, where);
  _range = outer;
  return setter;
}

// `out` is left untouched on failure, so a caller's default survives.
bool ContentReader::ReadNumber(const JsonValue& value, const std::string& where, FieldRange range, float& out) {
  if (!value.IsNumber()) {
    Mismatch(where, "a number", value);
    return false;
  }
  if (!InRange(value, range)) {
    RangeError(where, range, value);
    return false;
  }
  out = static_cast<float>(value.AsDouble());
  return true;
}

// `out.size()` fixes how many numbers are required. A wrong shape or a non-number gives one error
// for the whole array, while numbers out of range are reported one by one, as in "where[1]". On
// failure `out` may be partly written.
bool ContentReader::ReadNumbers(const JsonValue& value, const std::string& where, std::string_view expected,
                                FieldRange range, std::span<float> out) {
  const bool numbers = value.IsArray() && value.Size() == out.size() &&
                       std::all_of(value.Elements().begin(), value.Elements().end(),
                                   [](const JsonValue& element) { return element.IsNumber(); });
  if (!numbers) {
    Mismatch(where, expected, value);
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (InRange(value[i], range)) {
      out[i] = static_cast<float>(value[i].AsDouble());
    } else {
      RangeError(where + "[" + std::to_string(i) + "]", range, value[i]);
      ok = false;
    }
  }
  return ok;
}

bool ContentReader::ReadVector3(const JsonValue& value, const std::string& where, FieldRange range, Vector3& out) {
  float xyz[3] = {0.0f, 0.0f, 0.0f};
  if (!ReadNumbers(value, where, "[x, y, z]", range, xyz)) return false;
  out = Vector3(xyz[0], xyz[1], xyz[2]);
  return true;
}

// Each case must produce a setter for the C++ type that the tag stands for, because the setter
// sees the field only as void*. Numbers are checked against `_range`, which ReadField has set for
// the field being read.
FieldSetter ContentReader::ReadValue(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  switch (kind.tag) {
    case ValueTag::Bool:
      if (!value.IsBool()) return Mismatch(where, "true or false", value);
      return Constant(value.AsBool());
    case ValueTag::Int: {
      if (!value.IsInteger()) return Mismatch(where, "a whole number", value);
      if (!FitsInt(value)) return Mismatch(where, "a whole number that fits in 32 bits", value);
      return Constant(static_cast<int>(value.AsInteger()));
    }
    case ValueTag::Float: {
      float number = 0.0f;
      if (!ReadNumber(value, where, _range, number)) return {};
      return Constant(number);
    }
    case ValueTag::String:
      if (!value.IsString()) return Mismatch(where, "a string", value);
      return Constant(std::string(value.AsString()));
    case ValueTag::Enum:
      return ReadEnum(kind, value, where);
    case ValueTag::Vector2: {
      float xy[2] = {0.0f, 0.0f};
      if (!ReadNumbers(value, where, "[x, y]", _range, xy)) return {};
      return Constant(Vector2(xy[0], xy[1]));
    }
    case ValueTag::Vector3: {
      Vector3 vector;
      if (!ReadVector3(value, where, _range, vector)) return {};
      return Constant(vector);
    }
    case ValueTag::Color:
      return ReadColor(value, where);
    case ValueTag::Curve:
      return ReadCurve(value, where);
    case ValueTag::FloatRange:
      return ReadRange<float>(value, where);
    case ValueTag::IntRange:
      return ReadRange<int>(value, where);
    case ValueTag::List:
      return ReadList(kind, value, where);
    case ValueTag::Record:
      return ReadRecord(kind, value, where);
    case ValueTag::Polymorphic:
      return ReadPolymorphic(kind, value, where);
    case ValueTag::ObjectRef:
    case ValueTag::ComponentRef:
      return ReadReference(kind, value, where);
    case ValueTag::Asset:
      return ReadAsset(kind, value, where);
    case ValueTag::Template:
      return ReadTemplate(value, where);
    case ValueTag::Event:
      return ReadEvent(value, where);
  }
  return {};
}

// The member name is resolved to its number now, so a misspelt name fails the load instead of the
// build. The setter then only passes that number to the kind's own setEnum, which knows the enum
// type.
FieldSetter ContentReader::ReadEnum(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  const EnumInfo* info = _registry.FindEnum(kind.type);
  if (!info) {
    Error(where, "the field's enum type was never named with AddEnum");
    return {};
  }
  std::string names;
  for (const auto& member : info->members) names += (names.empty() ? "" : ", ") + member.first;
  if (!value.IsString()) return Mismatch(where, "one of " + names, value);
  std::int64_t member = 0;
  if (!info->ValueOf(value.AsString(), member)) {
    Error(where, "unknown member " + JsonFile::Describe(value) + " (expected one of " + names + ")");
    return {};
  }
  return [&kind, member](void* field, const BuildScope&) { kind.setEnum(field, member); };
}

FieldSetter ContentReader::ReadColor(const JsonValue& value, const std::string& where) {
  constexpr std::string_view expected = "[r, g, b], [r, g, b, a] or \"#RRGGBB(AA)\"";
  Color color;
  if (value.IsString()) {
    if (!ParseHexColor(value.AsString(), color)) return Mismatch(where, expected, value);
    return Constant(color);
  }
  if (!value.IsArray() || (value.Size() != 3 && value.Size() != 4)) return Mismatch(where, expected, value);
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // The span covers only the channels given, so [1, 0.5, 0] leaves the fourth at 1 and the colour
  // opaque. Unlike hex digits, these numbers are used as written and not divided by 255.
  if (!ReadNumbers(value, where, expected, _range, std::span<float>(channels, value.Size()))) return {};
  return Constant(Color{channels[0], channels[1], channels[2], channels[3]});
}

// Reads to the end of the list even after a bad key, so that one load reports them all; a single
// failure still rejects the curve. An empty list is accepted and gives a curve without keys.
FieldSetter ContentReader::ReadCurve(const JsonValue& value, const std::string& where) {
  if (!value.IsArray()) return Mismatch(where, "a list of keys {\"time\", \"value\", \"inTangent\", \"outTangent\"}", value);
  std::vector<Curve::Key> keys;
  bool ok = true;
  for (std::size_t i = 0; i < value.Size(); ++i) {
    const JsonValue& key = value[i];
    const std::string keyWhere = where + "[" + std::to_string(i) + "]";
    if (!key.IsObject()) {
      Mismatch(keyWhere, "a key {\"time\", \"value\", \"inTangent\", \"outTangent\"}", key);
      ok = false;
      continue;
    }
    Curve::Key parsed;
    for (const auto& [name, number] : key.Members()) {
      float* target = name == "time"         ? &parsed.time
                      : name == "value"      ? &parsed.value
                      : name == "inTangent"  ? &parsed.inTangent
                      : name == "outTangent" ? &parsed.outTangent
                                             : nullptr;
      if (!target) {
        Error(keyWhere + "." + std::string(name), "unknown key field (a key has time, value, inTangent, outTangent)");
        ok = false;
      } else if (!ReadNumber(number, keyWhere + "." + std::string(name), _range, *target)) {
        ok = false;
      }
    }
    // The tangents are optional: when they are left out, the key keeps the defaults of Curve::Key.
    if (!key.Contains("time") || !key.Contains("value")) {
      Error(keyWhere, "a key needs at least a time and a value");
      ok = false;
    }
    // Only a step backwards is refused. Times 0, 1, 1 pass, so two keys may share a time, while 0,
    // 2, 1 fails at the third key.
    if (!keys.empty() && parsed.time < keys.back().time) {
      Error(keyWhere, "keys must be in order of time");
      ok = false;
    }
    keys.push_back(parsed);
  }
  if (!ok) return {};
  return Constant(Curve(std::move(keys)));
}

// Exactly two members, both of them required, also rules out unknown keys. Whole-number ranges are
// limited by int alone; only the float form looks at the field's `_range`.
template <class T>
FieldSetter ContentReader::ReadRange(const JsonValue& value, const std::string& where) {
  constexpr bool whole = std::is_same_v<T, int>;
  const std::string expected = whole ? "{\"min\": whole number, \"max\": whole number}" : "{\"min\": number, \"max\": number}";
  if (!value.IsObject() || value.Size() != 2 || !value.Contains("min") || !value.Contains("max")) {
    return Mismatch(where, expected, value);
  }
  const JsonValue& min = value["min"];
  const JsonValue& max = value["max"];
  const bool numbers = whole ? (min.IsInteger() && max.IsInteger()) : (min.IsNumber() && max.IsNumber());
  if (!numbers) return Mismatch(where, expected, value);
  MinMax<T> range;
  if constexpr (whole) {
    if (!FitsInt(min) || !FitsInt(max)) return Mismatch(where, "whole numbers that fit in 32 bits", value);
    range = {static_cast<int>(min.AsInteger()), static_cast<int>(max.AsInteger())};
  } else {
    // One error is enough here: min is checked first, and max is looked at only when min fits, so
    // `minFits` also tells which bound to name.
    const bool minFits = InRange(min, _range);
    if (!minFits || !InRange(max, _range)) {
      RangeError(where + (minFits ? ".max" : ".min"), _range, minFits ? max : min);
      return {};
    }
    range = {static_cast<float>(min.AsDouble()), static_cast<float>(max.AsDouble())};
  }
  // Equal bounds are allowed, so {"min": 3, "max": 3} is a range of one value.
  if (range.max < range.min) {
    Error(where, "min is greater than max");
    return {};
  }
  return Constant(range);
}

// `ok` is updated after each element has been read, so a failure does not stop the later ones from
// being checked. An empty JSON list is valid and yields a setter that empties the field.
FieldSetter ContentReader::ReadList(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  if (!value.IsArray()) return Mismatch(where, "a list", value);
  std::vector<FieldSetter> elements;
  elements.reserve(value.Size());
  bool ok = true;
  for (std::size_t i = 0; i < value.Size(); ++i) {
    FieldSetter element = ReadValue(*kind.element, value[i], where + "[" + std::to_string(i) + "]");
    ok = ok && static_cast<bool>(element);
    elements.push_back(std::move(element));
  }
  if (!ok) return {};
  return [&kind, elements = std::move(elements)](void* field, const BuildScope& scope) {
    // Cleared first, so elements a constructor put there do not leak into authored ones.
    kind.resize(field, 0);
    kind.resize(field, elements.size());
    // Element addresses are asked for only after the final resize, since growing the list could
    // move its elements.
    for (std::size_t i = 0; i < elements.size(); ++i) elements[i](kind.at(field, i), scope);
  };
}

// The setter writes into the record already in place, so fields that are not authored keep their
// values.
FieldSetter ContentReader::ReadRecord(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  const TypeInfo* type = _registry.Find(kind.type);
  if (!type) {
    Error(where, "the field's class was never registered with TypeRegistry::Add");
    return {};
  }
  const std::size_t errorsBefore = _errors.Count();
  std::vector<PreparedField> fields = ReadFields(*type, value, where, {});
  // ReadFields leaves out what it could not read, so the length of its result shows nothing; the
  // error count tells whether the record is complete.
  if (_errors.Count() != errorsBefore) return {};
  return [fields = std::move(fields)](void* record, const BuildScope& scope) {
    for (const PreparedField& field : fields) field.set(field.field->access(record), scope);
  };
}

// Null is a valid value and clears the field, replacing an object that a constructor may have put
// there. Otherwise "type" chooses the class, which must be registered, derive from the field's
// base, not be a component and be constructible. The checks run in that order, so the first that
// fails gives the message.
FieldSetter ContentReader::ReadPolymorphic(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  if (value.IsNull()) return [&kind](void* field, const BuildScope&) { kind.adopt(field, nullptr); };
  const TypeInfo* base = _registry.Find(kind.type);
  const std::string baseName = base ? base->name : "the field's base class";
  if (!value.IsObject() || !value.Contains("type") || !value["type"].IsString()) {
    return Mismatch(where, "null or an object with the \"type\" of a " + baseName, value);
  }
  const std::string typeName(value["type"].AsString());
  const TypeInfo* type = _registry.Find(typeName);
  if (!type) {
    Error(where, "unknown type " + Quoted(typeName));
    return {};
  }
  if (!type->DerivesFrom(kind.type) || type->isComponent) {
    Error(where, Quoted(typeName) + " is not a " + baseName + " (declare it with TypeBuilder::Base)");
    return {};
  }
  if (!type->create) {
    Error(where, Quoted(typeName) + " is abstract and cannot be made");
    return {};
  }
  const std::size_t errorsBefore = _errors.Count();
  std::vector<PreparedField> fields = ReadFields(*type, value, where, {"type"});
  if (_errors.Count() != errorsBefore) return {};
  // Each run creates a new object, so fields built from the same content never share one. The
  // prepared fields need the pointer to the created class itself; Upcast comes last because a base
  // part can lie at a different address.
  return [&kind, type, fields = std::move(fields)](void* field, const BuildScope& scope) {
    void* object = type->create();
    for (const PreparedField& prepared : fields) prepared.set(prepared.field->access(object), scope);
    kind.adopt(field, type->Upcast(object, kind.type));
  };
}

// Returns the object's index in the file, or -1 once the problem has been reported. An id can name
// an object that comes later in the file, as the map is looked up by id and not by position. Null
// is refused here, so callers that allow it must handle it first.
int ContentReader::ResolveId(const JsonValue& value, const std::string& where) {
  if (!value.IsString()) {
    Mismatch(where, "null or the id of an object in this file", value);
    return -1;
  }
  if (!_scope.ids) {
    Error(where, "only scenes and templates can reference objects; a data asset cannot");
    return -1;
  }
  const std::string id(value.AsString());
  const auto found = _scope.ids->find(id);
  if (found == _scope.ids->end()) {
    Error(where, "dangling reference: no object has the id " + Quoted(id) + " in this file");
    return -1;
  }
  return found->second;
}

// Only the index, and for components the slot, is kept. The object is fetched from the BuildScope
// when the setter runs, so each build binds to its own objects.
FieldSetter ContentReader::ReadReference(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  if (value.IsNull()) return [&kind](void* field, const BuildScope&) { kind.bind(field, nullptr); };
  const int index = ResolveId(value, where);
  if (index < 0) return {};
  if (kind.tag == ValueTag::ObjectRef) {
    return [&kind, index](void* field, const BuildScope& scope) { kind.bind(field, &scope.At(index)); };
  }
  // The component slot is fixed here: slot 0 is the Transform, described components follow.
  int slot = kind.acceptsTransform ? 0 : -1;
  const auto& components = (*_scope.nodes)[static_cast<std::size_t>(index)].description->components;
  // The first described component that the field accepts wins. A match at i = 1 gives slot 2,
  // because the Transform takes slot 0. A field that accepts a Transform starts with slot 0 and
  // skips the search. Acceptance is tested on the class's prototype, since no object has been
  // built yet.
  for (std::size_t i = 0; slot < 0 && i < components.size(); ++i) {
    const Component* prototype = components[i].type->Prototype();
    if (prototype && kind.accepts(*prototype)) slot = static_cast<int>(i) + 1;
  }
  if (slot < 0) {
    const TypeInfo* wanted = _registry.Find(kind.type);
    Error(where, "dangling reference: object " + JsonFile::Describe(value) + " has no " +
                     (wanted ? wanted->name : std::string("component of the field's type")));
    return {};
  }
  return [&kind, index, slot](void* field, const BuildScope& scope) {
    // Relies on the built object holding its components in the order of its description, behind
    // the Transform, and on their existing before the setters run.
    kind.bind(field, scope.At(index).Components()[static_cast<std::size_t>(slot)].get());
  };
}

// The asset is loaded while reading, so a missing or broken file fails this load. Problems inside
// that file go to `_errors` directly, and `problem` adds a line for the field that named it. The
// setter shares ownership, which keeps the asset alive until the setter is gone, and gives the
// same asset to every field it sets.
FieldSetter ContentReader::ReadAsset(const ValueKind& kind, const JsonValue& value, const std::string& where) {
  if (value.IsNull()) return [&kind](void* field, const BuildScope&) { kind.setAsset(field, nullptr, nullptr); };
  if (!value.IsString()) return Mismatch(where, "null or the path of a data asset", value);
  if (!_assets) {
    Error(where, "assets cannot be loaded here");
    return {};
  }
  std::string problem;
  std::shared_ptr<const void> asset = _assets->LoadAsset(value.AsString(), kind.type, _errors, problem);
  if (!asset) {
    Error(where, problem);
    return {};
  }
  return [&kind, asset = std::move(asset)](void* field, const BuildScope&) { kind.setAsset(field, asset, asset.get()); };
}

FieldSetter ContentReader::ReadTemplate(const JsonValue& value, const std::string& where) {
  if (value.IsNull()) return Constant(TemplateRef());
  if (!value.IsString()) return Mismatch(where, "null or the path of a template", value);
  if (!_assets) {
    Error(where, "templates cannot be loaded here");
    return {};
  }
  std::string problem;
  // Asks for a handle, not a prepared tree, because the template may still be preparing when it
  // refers to itself. Do not look inside the template here.
  TemplateRef reference = _assets->ReferenceTemplate(value.AsString(), _errors, problem);
  if (!reference) {
    Error(where, problem);
    return {};
  }
  return Constant(reference);
}

// Resolves targets, components, operations and arguments while reading, so that building only has
// to fetch objects by index and add the calls. A call that fails is reported and the next one is
// still read, but a single failure rejects the event.
FieldSetter ContentReader::ReadEvent(const JsonValue& value, const std::string& where) {
  constexpr std::string_view expected =
      "a list of calls {\"target\": id, \"component\": type (optional), \"operation\": name, \"argument\": value (optional)}";
  if (!value.IsArray()) return Mismatch(where, expected, value);
  struct PreparedCall {
    int index;
    int slot;  // -1 for the game object itself
    const OperationInfo* operation;
    OperationArgument argument;
  };
  std::vector<PreparedCall> calls;
  bool ok = true;
  for (std::size_t i = 0; i < value.Size(); ++i) {
    const JsonValue& call = value[i];
    const std::string callWhere = where + "[" + std::to_string(i) + "]";
    if (!call.IsObject() || !call.Contains("target") || !call.Contains("operation") || !call["operation"].IsString()) {
      Mismatch(callWhere, expected, call);
      ok = false;
      continue;
    }
    for (const auto& [key, unused] : call.Members()) {
      if (key != "target" && key != "component" && key != "operation" && key != "argument") {
        Error(callWhere + "." + std::string(key), "unknown key (a call has target, component, operation, argument)");
        ok = false;
      }
    }
    const int index = ResolveId(call["target"], callWhere + ".target");
    if (index < 0) {
      ok = false;
      continue;
    }
    int slot = -1;
    const TypeInfo* targetType = &_registry.GameObjectType();
    if (call.Contains("component")) {
      const JsonValue& componentName = call["component"];
      const TypeInfo* wanted = componentName.IsString() ? _registry.Find(componentName.AsString()) : nullptr;
      const auto& components = (*_scope.nodes)[static_cast<std::size_t>(index)].description->components;
      for (std::size_t c = 0; wanted && slot < 0 && c < components.size(); ++c) {
        // Naming a base class finds the first component derived from it. `targetType` becomes the
        // component's own class and not the named one, so operations are looked up on what is
        // really there. The slot is again one more than the list index.
        if (components[c].type->DerivesFrom(wanted->type)) {
          slot = static_cast<int>(c) + 1;
          targetType = components[c].type;
        }
      }
      if (slot < 0) {
        Error(callWhere + ".component", "dangling reference: object " + JsonFile::Describe(call["target"]) +
                                            " has no component " + JsonFile::Describe(componentName));
        ok = false;
        continue;
      }
    }
    const std::string operationName(call["operation"].AsString());
    const OperationInfo* operation = targetType->FindOperation(operationName);
    if (!operation) {
      Error(callWhere + ".operation", targetType->name + " has no operation " + Quoted(operationName) + " (it has " +
                                          OperationNames(*targetType) + ")");
      ok = false;
      continue;
    }
    OperationArgument argument;
    const JsonValue* given = call.Contains("argument") ? &call["argument"] : nullptr;
    const std::string argumentWhere = callWhere + ".argument";
    // The operation decides whether an argument is required or forbidden and of which type. Where
    // a required one is missing, a default JsonValue takes its place in the message.
    switch (operation->argument) {
      case ArgumentType::None:
        if (given) {
          Error(argumentWhere, operationName + " takes no argument");
          ok = false;
        }
        break;
      case ArgumentType::Bool:
        if (!given || !given->IsBool()) {
          Mismatch(argumentWhere, "true or false", given ? *given : JsonValue());
          ok = false;
        } else {
          argument = given->AsBool();
        }
        break;
      case ArgumentType::Int:
        if (!given || !given->IsInteger() || !FitsInt(*given)) {
          Mismatch(argumentWhere, "a whole number that fits in 32 bits", given ? *given : JsonValue());
          ok = false;
        } else {
          argument = static_cast<int>(given->AsInteger());
        }
        break;
      case ArgumentType::Float: {
        float number = 0.0f;
        // FieldRange::Any, because the number belongs to the operation and not to the event field
        // whose range `_range` holds.
        if (!ReadNumber(given ? *given : JsonValue(), argumentWhere, FieldRange::Any, number)) {
          ok = false;
        } else {
          argument = number;
        }
        break;
      }
      case ArgumentType::String:
        if (!given || !given->IsString()) {
          Mismatch(argumentWhere, "a string", given ? *given : JsonValue());
          ok = false;
        } else {
          argument = std::string(given->AsString());
        }
        break;
      case ArgumentType::EventObject:
        if (given) {
          Error(argumentWhere, operationName + " takes the object its event names when it fires; give no argument");
          ok = false;
        }
        break;
    }
    // Calls with a bad argument get here too; that is harmless because `ok` is already false and
    // the list is dropped below.
    calls.push_back(PreparedCall{index, slot, operation, std::move(argument)});
  }
  if (!ok) return {};
  // Clearing first makes the authored calls replace those a constructor added, and keeps a second
  // run from doubling them. List order is kept, as it is the order in which the event invokes its
  // calls. The target objects and their components must exist by now, even those described later
  // in the file.
  return [calls = std::move(calls)](void* field, const BuildScope& scope) {
    auto& event = *static_cast<AuthoredEvent*>(field);
    event.Clear();
    for (const PreparedCall& call : calls) {
      GameObject& object = scope.At(call.index);
      Object& target = call.slot < 0 ? static_cast<Object&>(object)
                                     : *object.Components()[static_cast<std::size_t>(call.slot)];
      event.Add(target, *call.operation, call.argument);
    }
  };
}

}  // namespace engine
