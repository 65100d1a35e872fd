#include "engine/content/JsonFile.h"

#include <fstream>
#include <sstream>

#include "engine/content/ContentErrors.h"

namespace engine {

bool JsonFile::ReadText(const std::filesystem::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  text = std::move(buffer).str();
  return !in.bad();
}

bool JsonFile::Parse(std::string_view text, const std::string& label, Json& out, ContentErrors& errors) {
  try {
    out = Json::parse(text.begin(), text.end());
    return true;
  } catch (const Json::parse_error& error) {
    // `byte` is the 1-based offset of the character that made parsing fail.
    const std::size_t end = std::min<std::size_t>(error.byte == 0 ? 0 : error.byte - 1, text.size());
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
    std::string reason = error.what();
    if (const std::size_t at = reason.find("column "); at != std::string::npos) {
      if (const std::size_t colon = reason.find(": ", at); colon != std::string::npos) reason = reason.substr(colon + 2);
    }
    errors.AddAt(label, line, column, "malformed JSON: " + reason);
    return false;
  }
}

bool JsonFile::Read(const std::filesystem::path& file, const std::string& label, Json& out, ContentErrors& errors) {
  std::string text;
  if (!ReadText(file, text)) {
    errors.Add(label, "", "missing file (looked for " + file.string() + ")");
    return false;
  }
  return Parse(text, label, out, errors);
}

std::string JsonFile::Describe(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::null:
      return "null";
    default: {
      std::string text = value.dump();
      if (text.size() > 40) text = text.substr(0, 37) + "...";
      return text;
    }
  }
}

}  // namespace engine
