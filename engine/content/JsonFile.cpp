#include "engine/content/JsonFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/content/ContentErrors.h"

namespace engine {

JsonFile::Presence JsonFile::Probe(const std::filesystem::path& file, std::string& problem) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  if (std::filesystem::is_regular_file(status)) return Presence::File;
  if (status.type() == std::filesystem::file_type::not_found) return Presence::Missing;
  // A folder, a device or a pipe at the path is refused unread: a pipe would block the reader.
  problem = error ? error.message() : "not a regular file";
  return Presence::Unusable;
}

bool JsonFile::ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return !in.bad();
}

namespace {

// Builds a JsonValue from nlohmann/json's SAX events. The children of every open container wait
// in one scratch list and are copied into the arena as one block when it closes.
class TreeBuilder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  static constexpr std::size_t MaximumDepth = JsonFile::MaximumDepth;

  explicit TreeBuilder(std::pmr::memory_resource& arena) : _arena(arena) {}

  JsonValue root;
  std::size_t errorByte = 0;
  std::string errorMessage;
  bool tooDeep = false;

  bool null() override { return Add(JsonValue()); }
  bool boolean(bool value) override { return Add(JsonValue::Boolean(value)); }
  bool number_integer(number_integer_t value) override { return Add(JsonValue::Integer(value)); }
  bool number_unsigned(number_unsigned_t value) override {
    // Too large for a signed integer: kept as a float, which no whole-number field accepts.
    return Add(value <= static_cast<number_unsigned_t>(INT64_MAX) ? JsonValue::Integer(static_cast<std::int64_t>(value))
                                                                  : JsonValue::Float(static_cast<double>(value)));
  }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Add(JsonValue::Float(value)); }
  bool string(string_t& value) override { return Add(JsonValue::Text(Keep(value))); }
  bool binary(binary_t& /*value*/) override { return Add(JsonValue()); }
  bool key(string_t& name) override {
    _key = Keep(name);
    return true;
  }
  bool start_object(std::size_t /*size*/) override { return Open(); }
  bool start_array(std::size_t /*size*/) override { return Open(); }
  bool end_object() override {
    const std::size_t first = _open.back().first;
    const std::size_t count = _scratch.size() - first;
    auto* members = static_cast<JsonValue::Member*>(
        _arena.allocate(std::max<std::size_t>(count, 1) * sizeof(JsonValue::Member), alignof(JsonValue::Member)));
    std::uninitialized_copy(_scratch.begin() + static_cast<std::ptrdiff_t>(first), _scratch.end(), members);
    return Close(JsonValue::Object(members, count));
  }
  bool end_array() override {
    const std::size_t first = _open.back().first;
    const std::size_t count = _scratch.size() - first;
    auto* elements = static_cast<JsonValue*>(
        _arena.allocate(std::max<std::size_t>(count, 1) * sizeof(JsonValue), alignof(JsonValue)));
    for (std::size_t i = 0; i < count; ++i) new (elements + i) JsonValue(_scratch[first + i].value);
    return Close(JsonValue::Array(elements, count));
  }
  bool parse_error(std::size_t position, const std::string& /*token*/, const nlohmann::detail::exception& error) override {
    errorByte = position;
    errorMessage = error.what();
    return false;
  }

 private:
  struct OpenContainer {
    std::size_t first;     // index in _scratch of its first child
    std::string_view key;  // the key it sits under in its parent
  };

  std::string_view Keep(const std::string& text) {
    if (text.empty()) return {};
    auto* copy = static_cast<char*>(_arena.allocate(text.size(), 1));
    std::memcpy(copy, text.data(), text.size());
    return {copy, text.size()};
  }
  bool Add(const JsonValue& value) {
    if (_open.empty()) {
      root = value;
    } else {
      _scratch.push_back(JsonValue::Member{_key, value});
      _key = {};
    }
    return true;
  }
  bool Open() {
    // The readers walk the tree recursively; no authored file comes near this depth.
    if (_open.size() >= MaximumDepth) {
      tooDeep = true;
      errorMessage = "nested deeper than " + std::to_string(MaximumDepth) + " levels";
      return false;
    }
    _open.push_back(OpenContainer{_scratch.size(), _key});
    _key = {};
    return true;
  }
  bool Close(const JsonValue& container) {
    _scratch.resize(_open.back().first);
    _key = _open.back().key;
    _open.pop_back();
    return Add(container);
  }

  std::pmr::memory_resource& _arena;
  std::vector<OpenContainer> _open;
  std::vector<JsonValue::Member> _scratch;
  std::string_view _key;
};

// The 1-based offset of the bracket that opens the first level past the bound. The SAX interface
// gives no positions, so a refused file is scanned again; the text before that bracket has parsed,
// so strings and brackets there are well formed.
std::size_t TooDeepOpeningByte(std::string_view text) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonFile::MaximumDepth) return i + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return 0;
}

}  // namespace

bool JsonFile::Parse(std::string_view text, const std::string& label, JsonDocument& out, ContentErrors& errors) {
  TreeBuilder builder(out._arena);
  if (nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) {
    out._root = builder.root;
    return true;
  }
  // The position is the 1-based offset of the character that made parsing fail.
  if (builder.tooDeep) builder.errorByte = TooDeepOpeningByte(text);
  const std::size_t end = std::min<std::size_t>(builder.errorByte == 0 ? 0 : builder.errorByte - 1, text.size());
  int line = 1;
  std::size_t lineStart = 0;
  for (std::size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  const int column = static_cast<int>(end - lineStart) + 1;
  // The library's own text starts with its exception id and position; keep only the reason.
  std::string reason = builder.errorMessage;
  if (const std::size_t at = reason.find("column "); at != std::string::npos) {
    if (const std::size_t colon = reason.find(": ", at); colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  errors.AddAt(label, line, column, "malformed JSON: " + reason);
  return false;
}

bool JsonFile::Read(const std::filesystem::path& file, const std::string& label, JsonDocument& out,
                    ContentErrors& errors) {
  std::string problem;
  const Presence presence = Probe(file, problem);
  if (presence == Presence::Missing) {
    errors.Add(label, "", "missing file (looked for " + file.string() + ")");
    return false;
  }
  std::string text;
  if (presence == Presence::File) {
    errno = 0;
    if (ReadText(file, text)) return Parse(text, label, out, errors);
    problem = errno != 0 ? std::error_code(errno, std::generic_category()).message() : "reading failed";
  }
  errors.Add(label, "", "cannot read " + file.string() + ": " + problem);
  return false;
}

std::string JsonFile::Describe(const JsonValue& value) {
  if (value.IsObject()) return "an object";
  if (value.IsArray()) return "a list";
  std::string text = value.Dump();
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace engine
