#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Reads the authored fields of one data asset strictly: a field of the wrong type or a member no
// field claims is an error naming the file and the field. Missing fields keep the class's
// defaults. Only the asset loaders include this header.
class AssetReader {
 public:
  using Json = nlohmann::ordered_json;

  // Reads and parses the asset's file.
  static std::optional<AssetReader> Open(std::string_view assetPath, std::vector<std::string>& errors);
  // A nested record of an asset (an element of a list field).
  AssetReader(const Json& object, std::string context, std::vector<std::string>& errors);

  void Float(const char* key, float& target);
  void Int(const char* key, int& target);
  void String(const char* key, std::string& target);
  // An enumeration member by name, through `fromString` (returns an optional).
  template <class E, class FromString>
  void Enum(const char* key, E& target, FromString fromString) {
    std::string name;
    if (!ReadString(key, name)) return;
    if (auto value = fromString(name)) {
      target = *value;
    } else {
      Error(key, "'" + name + "' is not a member");
    }
  }
  void StringList(const char* key, std::vector<std::string>& target);
  void IntList(const char* key, std::vector<int>& target);
  // Each element of a list of objects, read by read(AssetReader&).
  template <class Read>
  void ObjectList(const char* key, Read read) {
    const Json* value = Claim(key);
    if (!value) return;
    if (!value->is_array()) return Error(key, "expected a list");
    for (std::size_t i = 0; i < value->size(); ++i) {
      const Json& element = (*value)[i];
      const std::string context = _context + ": " + key + "[" + std::to_string(i) + "]";
      if (!element.is_object()) {
        _errors.push_back(context + ": expected an object");
        continue;
      }
      AssetReader nested(element, context, _errors);
      read(nested);
      nested.Finish();
    }
  }

  // Reports every member no field claimed. True when no error was found so far.
  bool Finish();
  void Error(const char* key, const std::string& message);
  const std::string& Context() const { return _context; }

 private:
  AssetReader(std::string context, std::vector<std::string>& errors, Json document);
  const Json* Claim(const char* key);
  bool ReadString(const char* key, std::string& target);

  const Json& Object() const { return _nested ? *_nested : _document; }

  Json _document;                 // a whole asset's parsed file
  const Json* _nested = nullptr;  // or the record of a list element, owned by the enclosing asset
  std::string _context;
  std::vector<std::string>& _errors;
  std::set<std::string, std::less<>> _claimed;
};
