#pragma once

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// A parsed JSON value as content reading needs it: read-only, members kept in file order. Values
// are small and trivially destructible; strings and child lists live in the arena of the
// JsonDocument that parsed them, so a large scene is freed in a few calls instead of one per value.
class JsonValue {
 public:
  enum class Type : std::uint8_t { Null, Bool, Integer, Float, String, Array, Object };
  struct Member;

  JsonValue() : _integer(0) {}
  static JsonValue Boolean(bool value);
  static JsonValue Integer(std::int64_t value);
  static JsonValue Float(double value);
  // The views must outlive the value (they point into a document's arena).
  static JsonValue Text(std::string_view text);
  static JsonValue Array(const JsonValue* elements, std::size_t count);
  static JsonValue Object(const Member* members, std::size_t count);

  Type GetType() const { return _type; }
  bool IsNull() const { return _type == Type::Null; }
  bool IsBool() const { return _type == Type::Bool; }
  bool IsInteger() const { return _type == Type::Integer; }
  bool IsNumber() const { return _type == Type::Integer || _type == Type::Float; }
  bool IsString() const { return _type == Type::String; }
  bool IsArray() const { return _type == Type::Array; }
  bool IsObject() const { return _type == Type::Object; }

  bool AsBool() const { return _bool; }
  std::int64_t AsInteger() const { return _type == Type::Integer ? _integer : 0; }
  float AsFloat() const;
  // The number as parsed, before narrowing to float (which makes numbers beyond its range infinite).
  double AsDouble() const;
  std::string_view AsString() const { return _type == Type::String ? std::string_view(_text, _size) : std::string_view(); }

  // Elements of an array or members of an object; 0 for anything else.
  std::size_t Size() const { return _type == Type::Array || _type == Type::Object ? _size : 0; }
  const JsonValue& operator[](std::size_t index) const { return _elements[index]; }
  std::span<const JsonValue> Elements() const;
  std::span<const Member> Members() const;
  // The member with this key, or null when there is none (or this is not an object).
  const JsonValue* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  // The member with this key, or a null value.
  const JsonValue& operator[](std::string_view key) const;

  // Compact JSON text of the value.
  std::string Dump() const;

 private:
  Type _type = Type::Null;
  bool _bool = false;
  std::uint32_t _size = 0;
  union {
    std::int64_t _integer;
    double _float;
    const char* _text;
    const JsonValue* _elements;
    const Member* _members;
  };
};

struct JsonValue::Member {
  std::string_view key;
  JsonValue value;
};

// Owns a parsed value and everything it points at.
class JsonDocument {
 public:
  JsonDocument() = default;
  JsonDocument(const JsonDocument&) = delete;
  JsonDocument& operator=(const JsonDocument&) = delete;

  const JsonValue& Root() const { return _root; }

 private:
  friend class JsonFile;

  std::pmr::monotonic_buffer_resource _arena;
  JsonValue _root;
};

}  // namespace engine
