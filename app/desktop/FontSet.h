#pragma once

#include <array>

#include <imgui.h>

namespace desktop {

// One typeface rasterised at a few sizes, so text of any size is drawn from a bitmap at most a
// little larger than it (scaled down, it stays sharp; scaled up, it blurs).
class FontSet {
 public:
  static constexpr std::array<float, 3> Sizes{18.0f, 36.0f, 72.0f};  // pixels

  void Set(std::size_t index, ImFont* font) { _fonts[index] = font; }
  // The font to draw text of `pixels` height with.
  ImFont* For(float pixels) const {
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
      if (Sizes[i] >= pixels * 0.85f) return _fonts[i];
    }
    return _fonts.back();
  }

 private:
  std::array<ImFont*, Sizes.size()> _fonts{};
};

}  // namespace desktop
