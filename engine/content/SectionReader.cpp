/*
 * Checks one JSON object against the entry names its caller allows, then copies single entries
 * into the caller's variables. Unknown names are reported on construction; the typed readers all
 * fetch through Find and return quietly when it gives null. A problem does not stop the reading,
 * so one pass can collect several.
 */
#include "engine/content/SectionReader.h"

#include <algorithm>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"

namespace engine {

// The section and errors are kept by reference and must outlive the reader; the list of names is
// used only in this constructor.
SectionReader::SectionReader(const JsonValue& section, Place place, ContentErrors& errors,
                             std::initializer_list<std::string_view> entries)
    : _section(section), _place(std::move(place)), _errors(errors) {
  if (!section.IsObject()) {
    Error("", "expected an object, got " + JsonFile::Describe(section));
    _valid = false;
    return;
  }
  for (const auto& [key, unused] : section.Members()) {
    if (std::find(entries.begin(), entries.end(), key) == entries.end()) {
      Error(key, "unknown " + std::string(_place.entryWord));
    }
  }
}

void SectionReader::Error(std::string_view entry, std::string message) {
  std::string where = _place.section;
  // An empty entry leaves the section's path alone, with no dot after it.
  if (!entry.empty()) where += (where.empty() ? "" : ".") + std::string(entry);
  _errors.Add(_place.file, where, std::move(message));
}

const JsonValue* SectionReader::Find(std::string_view entry) const { return _valid ? _section.Find(entry) : nullptr; }

void SectionReader::Number(std::string_view entry, float& out) {
  const JsonValue* value = Find(entry);
  if (!value) return;
  if (value->IsNumber()) {
    out = value->AsFloat();
  } else {
    Error(entry, "expected a number, got " + JsonFile::Describe(*value));
  }
}

void SectionReader::Bool(std::string_view entry, bool& out) {
  const JsonValue* value = Find(entry);
  if (!value) return;
  if (value->IsBool()) {
    out = value->AsBool();
  } else {
    Error(entry, "expected true or false, got " + JsonFile::Describe(*value));
  }
}

void SectionReader::Vector(std::string_view entry, Vector3& out) {
  const JsonValue* value = Find(entry);
  if (!value) return;
  const JsonValue& v = *value;
  // The size is tested before the elements are indexed, so a shorter list ends in the error below.
  if (v.IsArray() && v.Size() == 3 && v[0].IsNumber() && v[1].IsNumber() && v[2].IsNumber()) {
    out = Vector3(v[0].AsFloat(), v[1].AsFloat(), v[2].AsFloat());
  } else {
    Error(entry, "expected [x, y, z], got " + JsonFile::Describe(v));
  }
}

void SectionReader::LayerMask(std::string_view entry, const LayerSettings& layers, std::uint32_t& out) {
  const JsonValue* value = Find(entry);
  if (!value) return;
  if (!value->IsArray()) {
    Error(entry, "expected a list of layer names, got " + JsonFile::Describe(*value));
    return;
  }
  std::uint32_t mask = 0;
  for (const JsonValue& name : value->Elements()) {
    // An element that is not a string takes the same path as an unknown name.
    const int layer = name.IsString() ? layers.NameToLayer(name.AsString()) : -1;
    if (layer < 0) {
      Error(entry, "unknown layer " + JsonFile::Describe(name));
    } else {
      // Layers 0 and 3 give 1 | 8 = 9; an empty list gives 0.
      mask |= 1u << static_cast<unsigned>(layer);
    }
  }
  out = mask;
}

}  // namespace engine
