/*
 * Turns a JSON asset into typed fields and gathers problems in the caller's error list. Open
 * parses the file, and the typed reads go through Claim, which records the key and looks it up.
 * Finish has to come last, because it reports the members whose keys are unclaimed by then. Nested
 * readers share the error list but keep their own claims and context.
 */
#include "game/flow/AssetReader.h"

#include "game/flow/ContentPaths.h"

std::optional<AssetReader> AssetReader::Open(std::string_view assetPath, std::vector<std::string>& errors) {
  std::string text;
  std::string error;
  if (!ContentPaths::ReadAsset(assetPath, text, error)) {
    errors.push_back(error);
    return std::nullopt;
  }
  const std::string context = ContentPaths::FileForAsset(assetPath).string();
  Json document;
  try {
    document = Json::parse(text);
  } catch (const Json::parse_error& parseError) {
    errors.push_back(context + ": not valid JSON: " + parseError.what());
    return std::nullopt;
  }
  if (!document.is_object()) {
    errors.push_back(context + ": expected a JSON object");
    return std::nullopt;
  }
  return AssetReader(context, errors, std::move(document));
}

AssetReader::AssetReader(std::string context, std::vector<std::string>& errors, Json document)
    : _document(std::move(document)), _context(std::move(context)), _errors(errors) {}

// Only points at the object, so the object must outlive this reader. A set _nested makes Object()
// use it instead of _document.
AssetReader::AssetReader(const Json& object, std::string context, std::vector<std::string>& errors)
    : _nested(&object), _context(std::move(context)), _errors(errors) {}

const AssetReader::Json* AssetReader::Claim(const char* key) {
  // Recorded before the value is checked, so Finish does not report a field of the wrong type a
  // second time as unknown.
  _claimed.insert(key);
  const auto found = Object().find(key);
  return found == Object().end() ? nullptr : &*found;
}

void AssetReader::Error(const char* key, const std::string& message) {
  _errors.push_back(_context + ": " + key + ": " + message);
}

void AssetReader::Float(const char* key, float& target) {
  const Json* value = Claim(key);
  if (!value) return;
  if (!value->is_number()) return Error(key, "expected a number");
  target = value->get<float>();
}

void AssetReader::Int(const char* key, int& target) {
  const Json* value = Claim(key);
  if (!value) return;
  // 3 passes, but 3.0 is a floating-point value to the JSON library and is refused.
  if (!value->is_number_integer()) return Error(key, "expected a whole number");
  target = value->get<int>();
}

// False both for a missing key and for a wrong type, but only the wrong type adds an error.
bool AssetReader::ReadString(const char* key, std::string& target) {
  const Json* value = Claim(key);
  if (!value) return false;
  if (!value->is_string()) {
    Error(key, "expected a string");
    return false;
  }
  target = value->get<std::string>();
  return true;
}

void AssetReader::String(const char* key, std::string& target) { ReadString(key, target); }

void AssetReader::StringList(const char* key, std::vector<std::string>& target) {
  const Json* value = Claim(key);
  if (!value) return;
  if (!value->is_array()) return Error(key, "expected a list of strings");
  // Filled on the side and moved in once every element fits, so ["a", 5] leaves the target as it
  // was.
  std::vector<std::string> result;
  for (const Json& element : *value) {
    if (!element.is_string()) return Error(key, "expected a list of strings");
    result.push_back(element.get<std::string>());
  }
  target = std::move(result);
}

void AssetReader::IntList(const char* key, std::vector<int>& target) {
  const Json* value = Claim(key);
  if (!value) return;
  if (!value->is_array()) return Error(key, "expected a list of whole numbers");
  std::vector<int> result;
  for (const Json& element : *value) {
    // [1, 2.5] adds one error and keeps the old list.
    if (!element.is_number_integer()) return Error(key, "expected a list of whole numbers");
    result.push_back(element.get<int>());
  }
  target = std::move(result);
}

bool AssetReader::Finish() {
  for (const auto& member : Object().items()) {
    if (!_claimed.contains(member.key())) _errors.push_back(_context + ": unknown field '" + member.key() + "'");
  }
  // The list is shared, so an error recorded earlier by another reader also makes this false.
  return _errors.empty();
}
