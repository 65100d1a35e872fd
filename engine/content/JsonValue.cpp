/*
 * Builds JSON values, reads them back by type and writes them out as compact text. Each factory
 * sets the type tag together with the storage that belongs to it, and the readers here test that
 * tag before they touch the union, so a mismatched read gives zero, an empty span or a null value.
 * Key lookup goes through Members, and Dump walks the tree recursively, appending to one string.
 */
#include "engine/content/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

// The flag lives outside the union and stays false for the other types, which is why AsBool needs
// no type test.
JsonValue JsonValue::Boolean(bool value) {
  JsonValue json;
  json._type = Type::Bool;
  json._bool = value;
  return json;
}

JsonValue JsonValue::Integer(std::int64_t value) {
  JsonValue json;
  json._type = Type::Integer;
  json._integer = value;
  return json;
}

JsonValue JsonValue::Float(double value) {
  JsonValue json;
  json._type = Type::Float;
  json._float = value;
  return json;
}

// Keeps just the pointer and length, so the text needs no terminating zero.
JsonValue JsonValue::Text(std::string_view text) {
  JsonValue json;
  json._type = Type::String;
  json._text = text.data();
  json._size = static_cast<std::uint32_t>(text.size());
  return json;
}

JsonValue JsonValue::Array(const JsonValue* elements, std::size_t count) {
  JsonValue json;
  json._type = Type::Array;
  json._elements = elements;
  json._size = static_cast<std::uint32_t>(count);
  return json;
}

JsonValue JsonValue::Object(const Member* members, std::size_t count) {
  JsonValue json;
  json._type = Type::Object;
  json._members = members;
  json._size = static_cast<std::uint32_t>(count);
  return json;
}

float JsonValue::AsFloat() const {
  if (_type == Type::Integer) return static_cast<float>(_integer);
  return _type == Type::Float ? static_cast<float>(_float) : 0.0f;
}

double JsonValue::AsDouble() const {
  if (_type == Type::Integer) return static_cast<double>(_integer);
  return _type == Type::Float ? _float : 0.0;
}

std::span<const JsonValue> JsonValue::Elements() const {
  // The count alone proves nothing, since strings and objects use _size too.
  if (_type != Type::Array) return {};
  return {_elements, _size};
}

std::span<const JsonValue::Member> JsonValue::Members() const {
  if (_type != Type::Object) return {};
  return {_members, _size};
}

// A linear scan in file order; with duplicate keys the first one wins.
const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const Member& member : Members()) {
    if (member.key == key) return &member.value;
  }
  return nullptr;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  // One shared null outlives every caller, so lookups can be chained: on a missing "a",
  // json["a"]["b"] searches this null and returns it again.
  static const JsonValue null;
  const JsonValue* found = Find(key);
  return found ? *found : null;
}

namespace {

void DumpString(std::string_view text, std::string& out) {
  out += '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      // Control characters become spaces, so the dumped string can differ from the stored one.
      out += ' ';
    } else {
      out += c;
    }
  }
  out += '"';
}

void DumpValue(const JsonValue& value, std::string& out) {
  switch (value.GetType()) {
    case JsonValue::Type::Null:
      out += "null";
      break;
    case JsonValue::Type::Bool:
      out += value.AsBool() ? "true" : "false";
      break;
    case JsonValue::Type::Integer:
      out += std::to_string(value.AsInteger());
      break;
    case JsonValue::Type::Float: {
      // As the float content reads, unless the float cannot hold it (then as written).
      char text[32];
      const double number = value.AsDouble();
      // 0.1 is shown as 0.10000000149011612, the value a float field would get, while 1e39 is
      // beyond float range and keeps its double value.
      const double shown = std::fabs(number) <= std::numeric_limits<float>::max() ? static_cast<double>(value.AsFloat())
                                                                                   : number;
      // The shortest form of a double needs at most 24 characters. No terminating zero is written,
      // so the end comes from result.ptr.
      const auto result = std::to_chars(text, text + sizeof(text), shown);
      out.append(text, result.ptr);
      break;
    }
    case JsonValue::Type::String:
      DumpString(value.AsString(), out);
      break;
    case JsonValue::Type::Array:
      out += '[';
      for (std::size_t i = 0; i < value.Size(); ++i) {
        if (i > 0) out += ',';
        DumpValue(value[i], out);
      }
      out += ']';
      break;
    case JsonValue::Type::Object:
      out += '{';
      for (std::size_t i = 0; i < value.Size(); ++i) {
        if (i > 0) out += ',';
        DumpString(value.Members()[i].key, out);
        out += ':';
        DumpValue(value.Members()[i].value, out);
      }
      out += '}';
      break;
  }
}

}  // namespace

std::string JsonValue::Dump() const {
  std::string out;
  DumpValue(*this, out);
  return out;
}

}  // namespace engine
