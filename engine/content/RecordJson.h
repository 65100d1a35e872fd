#pragma once

#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class ContentErrors;
class TypeRegistry;

// Registered plain classes to and from JSON text on their own, outside any content file: save
// data, settings, and checking that a record survives the trip. Values are written in the form
// content uses. Fields that point into content (references, assets, templates, authored events)
// are left out when writing and are errors when reading, since they only mean something inside
// a scene, template or data asset.
class RecordJson {
 public:
  template <class T>
  static std::string Write(const TypeRegistry& registry, const T& record) {
    return WriteUntyped(registry, typeid(T), &record);
  }
  // Sets the fields the text names and leaves the others alone; on any problem nothing is set.
  template <class T>
  static bool Read(const TypeRegistry& registry, std::string_view text, T& record, ContentErrors& errors,
                   const std::string& label) {
    return ReadUntyped(registry, typeid(T), text, &record, errors, label);
  }

 private:
  static std::string WriteUntyped(const TypeRegistry& registry, std::type_index type, const void* record);
  static bool ReadUntyped(const TypeRegistry& registry, std::type_index type, std::string_view text, void* record,
                          ContentErrors& errors, const std::string& label);
};

}  // namespace engine
