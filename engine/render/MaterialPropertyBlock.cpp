/*
 * Keeps colours and floats in two separate lists searched from the front by name, so one name may
 * exist in both. Setters overwrite a match or append, which keeps names unique within a list;
 * getters copy the value out.
 */
#include "engine/render/MaterialPropertyBlock.h"

namespace engine {

// This template can be defined here because SetColor and SetFloat, its callers, are in the same
// file.
template <class T>
void MaterialPropertyBlock::SetIn(std::vector<Property<T>>& properties, std::string_view name, const T& value) {
  for (Property<T>& property : properties) {
    if (property.name == name) {
      property.value = value;
      return;
    }
  }
  properties.push_back(Property<T>{std::string(name), value});
}

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value) { SetIn(_colors, name, value); }
void MaterialPropertyBlock::SetFloat(std::string_view name, float value) { SetIn(_floats, name, value); }

Color MaterialPropertyBlock::GetColor(std::string_view name, const Color& fallback) const {
  const Property<Color>* property = FindIn(_colors, name);
  return property ? property->value : fallback;
}

float MaterialPropertyBlock::GetFloat(std::string_view name, float fallback) const {
  const Property<float>* property = FindIn(_floats, name);
  return property ? property->value : fallback;
}

void MaterialPropertyBlock::Clear() {
  // Clearing destroys the stored names too, so the next set appends afresh.
  _colors.clear();
  _floats.clear();
}

}  // namespace engine
