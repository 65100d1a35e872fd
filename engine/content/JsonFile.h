#pragma once

// Content internals only: this header pulls in nlohmann/json, which costs every file that
// includes it about two seconds to compile.

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class ContentErrors;

using Json = nlohmann::json;

// Reading and parsing content files, with malformed JSON reported by file, line and column.
class JsonFile {
 public:
  // False when the file cannot be read; `label` is the file as errors name it.
  static bool ReadText(const std::filesystem::path& file, std::string& text);
  static bool Parse(std::string_view text, const std::string& label, Json& out, ContentErrors& errors);
  static bool Read(const std::filesystem::path& file, const std::string& label, Json& out, ContentErrors& errors);

  // A short picture of a value for error messages: "lots" with its quotes, 12, a list, an object.
  static std::string Describe(const Json& value);
};

}  // namespace engine
