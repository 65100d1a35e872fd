/*
 * Turns a registered record into JSON text and back by walking the field list in its TypeInfo,
 * with no code written per class. Writing goes through Writer, whose Record and Value call each
 * other down through nested records, lists and polymorphic values. Reading runs in two steps: the
 * fields are first prepared from the parsed text, and the caller's record is changed only if that
 * added no errors.
 */
#include "engine/content/RecordJson.h"

#include <charconv>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"
#include "engine/content/ContentReader.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

namespace {

// Writing builds nlohmann/json values; reading goes through the content reader.
using Json = nlohmann::json;

// The shortest text that reads back as the same float, so 0.1f is written "0.1" rather than as
// the double nearest to it.
Json FloatJson(float value) {
  char text[32];
  // to_chars adds no terminator, so the length comes from the end pointer it returns: 0.1f fills
  // three characters, and result.ptr - text is 3.
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return Json::parse(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}

class Writer {
 public:
  explicit Writer(const TypeRegistry& registry) : _registry(registry) {}

  Json Record(const TypeInfo& type, const void* object) {
    Json json = Json::object();
    // A base's fields are in this list too when the class declared it with TypeBuilder::Base, so
    // one loop covers the inherited ones.
    for (const FieldInfo& field : type.fields) {
      // The access functions take a mutable object but only compute an address.
      const void* value = field.access(const_cast<void*>(object));
      if (std::optional<Json> written = Value(*field.kind, value)) json[field.name] = std::move(*written);
    }
    return json;
  }

 private:
  // An empty result means the value cannot be written, and the caller decides what that costs:
  // Record drops the key, a list gives itself up whole.
  std::optional<Json> Value(const ValueKind& kind, const void* field) {
    switch (kind.tag) {
      case ValueTag::Bool:
        return Json(*static_cast<const bool*>(field));
      case ValueTag::Int:
        return Json(*static_cast<const int*>(field));
      case ValueTag::Float:
        return FloatJson(*static_cast<const float*>(field));
      case ValueTag::String:
        return Json(*static_cast<const std::string*>(field));
      case ValueTag::Enum: {
        const EnumInfo* info = _registry.FindEnum(kind.type);
        // An enum that is not registered, or a number that matches no member, has no name to
        // write, so the field is left out.
        const std::string* name = info ? info->NameOf(kind.getEnum(field)) : nullptr;
        return name ? std::optional<Json>(Json(*name)) : std::nullopt;
      }
      case ValueTag::Vector2: {
        const auto& v = *static_cast<const Vector2*>(field);
        return Json::array({FloatJson(v.x), FloatJson(v.y)});
      }
      case ValueTag::Vector3: {
        const auto& v = *static_cast<const Vector3*>(field);
        return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
      }
      case ValueTag::Color: {
        const auto& c = *static_cast<const Color*>(field);
        return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
      }
      case ValueTag::Curve: {
        Json keys = Json::array();
        for (const Curve::Key& key : static_cast<const Curve*>(field)->Keys()) {
          // Four pairs that each start with a string make nlohmann build one object per key, not
          // an array of arrays.
          keys.push_back({{"time", FloatJson(key.time)},
                          {"value", FloatJson(key.value)},
                          {"inTangent", FloatJson(key.inTangent)},
                          {"outTangent", FloatJson(key.outTangent)}});
        }
        return keys;
      }
      case ValueTag::FloatRange: {
        const auto& range = *static_cast<const MinMax<float>*>(field);
        return Json{{"min", FloatJson(range.min)}, {"max", FloatJson(range.max)}};
      }
      case ValueTag::IntRange: {
        const auto& range = *static_cast<const MinMax<int>*>(field);
        return Json{{"min", range.min}, {"max", range.max}};
      }
      case ValueTag::List: {
        Json list = Json::array();
        const std::size_t size = kind.size(field);
        for (std::size_t i = 0; i < size; ++i) {
          std::optional<Json> element = Value(*kind.element, kind.atConst(field, i));
          // Skipping just this element would shift the later ones: with the second of three
          // unwritable, the third would read back at index 1.
          if (!element) return std::nullopt;
          list.push_back(std::move(*element));
        }
        return list;
      }
      case ValueTag::Record: {
        const TypeInfo* type = _registry.Find(kind.type);
        return type ? std::optional<Json>(Record(*type, field)) : std::nullopt;
      }
      case ValueTag::Polymorphic: {
        const void* held = kind.held(field);
        // An empty pointer still gets its key, with null as the value, unlike a field that cannot
        // be written.
        if (!held) return Json(nullptr);
        const TypeInfo* type = _registry.Find(kind.heldType(field));
        if (!type) return std::nullopt;
        Json json = Record(*type, held);
        // The registered name of the held object's own class, not of the declared base. It cannot
        // overwrite a field, because TypeBuilder refuses fields called "type".
        json["type"] = type->name;
        return json;
      }
      case ValueTag::ObjectRef:
      case ValueTag::ComponentRef:
      case ValueTag::Asset:
      case ValueTag::Template:
      case ValueTag::Event:
        return std::nullopt;
    }
    return std::nullopt;
  }

  const TypeRegistry& _registry;
};

}  // namespace

std::string RecordJson::WriteUntyped(const TypeRegistry& registry, std::type_index type, const void* record) {
  const TypeInfo* info = registry.Find(type);
  if (!info) return "{}";
  return Writer(registry).Record(*info, record).dump(2);
}

bool RecordJson::ReadUntyped(const TypeRegistry& registry, std::type_index type, std::string_view text, void* record,
                             ContentErrors& errors, const std::string& label) {
  const TypeInfo* info = registry.Find(type);
  if (!info) {
    errors.Add(label, "", "the record's class was never registered with TypeRegistry::Add");
    return false;
  }
  JsonDocument document;
  if (!JsonFile::Parse(text, label, document, errors)) return false;
  const JsonValue& json = document.Root();
  // The caller's errors may already hold problems from earlier work, so only growth counts: 2
  // before and 2 after is a success, 2 before and 3 after a failure.
  const std::size_t errorsBefore = errors.Count();
  ContentReader reader(registry, nullptr, label, errors);
  const std::vector<PreparedField> fields = reader.ReadFields(*info, json, info->name, {});
  if (errors.Count() != errorsBefore) return false;
  // The setters take a scope of built objects; a record on its own has none around it, so an empty
  // one is passed.
  const BuildScope noObjects;
  for (const PreparedField& field : fields) field.set(field.field->access(record), noObjects);
  return true;
}

}  // namespace engine
