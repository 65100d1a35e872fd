#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/ProjectSettings.h"

namespace engine {

class ContentErrors;
class JsonValue;

// Reads one object of a settings file strictly: every entry must be one it knows, every value of
// the right kind; an absent entry leaves its value as it was. Each problem goes to `errors` as the
// file, the place (the section's path and the entry: "physics.gravity"; the entry alone at the top
// of the file) and what is wrong. A section that is not an object is reported once and reads
// nothing.
class SectionReader {
 public:
  struct Place {
    std::string file;     // the label problems are reported under
    std::string section;  // its path in the file; empty for the file's top level
    std::string_view entryWord = "key";  // what an entry is called in the "unknown ..." message
  };

  SectionReader(const JsonValue& section, Place place, ContentErrors& errors,
                std::initializer_list<std::string_view> entries);

  void Error(std::string_view entry, std::string message);
  // The entry's value, or null when it is absent or the section is not an object.
  const JsonValue* Find(std::string_view entry) const;

  void Number(std::string_view entry, float& out);
  void Bool(std::string_view entry, bool& out);
  void Vector(std::string_view entry, Vector3& out);
  // A list of layer names as a mask.
  void LayerMask(std::string_view entry, const LayerSettings& layers, std::uint32_t& out);

 private:
  const JsonValue& _section;
  Place _place;
  ContentErrors& _errors;
  bool _valid = true;
};

}  // namespace engine
