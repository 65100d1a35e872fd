#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Per-renderer overrides of material properties (colours and floats by shader property name,
// "_Color", "_EmissionStrength"), so one material serves many objects that differ in a value.
// Setting a property that is already there reuses its slot: no allocation once warmed.
class MaterialPropertyBlock {
 public:
  template <class T>
  struct Property {
    std::string name;
    T value;
  };

  void SetColor(std::string_view name, const Color& value);
  void SetFloat(std::string_view name, float value);
  bool HasColor(std::string_view name) const { return FindIn(_colors, name) != nullptr; }
  bool HasFloat(std::string_view name) const { return FindIn(_floats, name) != nullptr; }
  // The value, or `fallback` when the block does not hold that property.
  Color GetColor(std::string_view name, const Color& fallback = engine::Colors::Clear) const;
  float GetFloat(std::string_view name, float fallback = 0.0f) const;

  void Clear();
  bool IsEmpty() const { return _colors.empty() && _floats.empty(); }
  const std::vector<Property<Color>>& ColorProperties() const { return _colors; }
  const std::vector<Property<float>>& FloatProperties() const { return _floats; }

 private:
  template <class T>
  static const Property<T>* FindIn(const std::vector<Property<T>>& properties, std::string_view name) {
    for (const Property<T>& property : properties) {
      if (property.name == name) return &property;
    }
    return nullptr;
  }
  template <class T>
  static void SetIn(std::vector<Property<T>>& properties, std::string_view name, const T& value);

  std::vector<Property<Color>> _colors;
  std::vector<Property<float>> _floats;
};

}  // namespace engine
