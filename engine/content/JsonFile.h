#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/content/JsonValue.h"

namespace engine {

class ContentErrors;

// Reading and parsing content files, with malformed JSON reported by file, line and column.
class JsonFile {
 public:
  // Readers walk parsed trees recursively, so a file nested deeper than this is refused as
  // malformed, at the place where it passes the bound.
  static constexpr std::size_t MaximumDepth = 200;

  enum class Presence { File, Missing, Unusable };
  // Whether `file` is a regular file, is not there at all, or is there and cannot be used (a
  // folder, a device, a name too long, a loop of links), with `problem` saying why.
  static Presence Probe(const std::filesystem::path& file, std::string& problem);
  // False when the file cannot be read.
  static bool ReadText(const std::filesystem::path& file, std::string& text);
  // `label` is the file as errors name it.
  static bool Parse(std::string_view text, const std::string& label, JsonDocument& out, ContentErrors& errors);
  static bool Read(const std::filesystem::path& file, const std::string& label, JsonDocument& out, ContentErrors& errors);

  // A short picture of a value for error messages: "lots" with its quotes, 12, a list, an object.
  static std::string Describe(const JsonValue& value);
};

}  // namespace engine
