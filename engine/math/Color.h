#pragma once

namespace engine {

// A linear RGBA colour, each channel in [0, 1] (content may also write "#RRGGBB" or "#RRGGBBAA").
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend bool operator==(const Color&, const Color&) = default;
};

namespace Colors {
inline constexpr Color White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace Colors

}  // namespace engine
