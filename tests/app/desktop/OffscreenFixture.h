#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "app/desktop/FrameRenderer.h"
#include "app/desktop/OffscreenGlContext.h"
#include "app/desktop/RenderTarget.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"

namespace desktop::testing {

// A frame read back from the GPU, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  std::array<int, 3> At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  // At fractions of the width and height, from the top-left.
  std::array<int, 3> AtFraction(float x, float y) const {
    return At(static_cast<int>(x * static_cast<float>(width - 1)), static_cast<int>(y * static_cast<float>(height - 1)));
  }
  // The share of the pixels in [x0, x1] x [y0, y1] (fractions, from the top-left) that pass.
  float Share(float x0, float y0, float x1, float y1, const std::function<bool(const std::array<int, 3>&)>& passes) const {
    int total = 0;
    int passing = 0;
    for (int y = static_cast<int>(y0 * static_cast<float>(height)); y < static_cast<int>(y1 * static_cast<float>(height)); ++y) {
      for (int x = static_cast<int>(x0 * static_cast<float>(width)); x < static_cast<int>(x1 * static_cast<float>(width)); ++x) {
        ++total;
        if (passes(At(x, y))) ++passing;
      }
    }
    return total > 0 ? static_cast<float>(passing) / static_cast<float>(total) : 0.0f;
  }
};

// Whether a pixel is within `tolerance` of a colour on every channel.
inline std::function<bool(const std::array<int, 3>&)> Near(std::array<int, 3> color, int tolerance) {
  return [color, tolerance](const std::array<int, 3>& pixel) {
    for (int c = 0; c < 3; ++c) {
      if (std::abs(pixel[c] - color[c]) > tolerance) return false;
    }
    return true;
  };
}

// Drawing without a display, through EGL on Mesa. Skips the test only when this machine has no
// offscreen OpenGL at all.
class OffscreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!context.IsValid()) GTEST_SKIP() << "no offscreen OpenGL here: " << context.Problem();
    renderer = std::make_unique<FrameRenderer>();
    ASSERT_TRUE(renderer->IsValid());
  }
  void TearDown() override {
    renderer.reset();
    target.reset();
  }

  // Draws the world's current state at its screen's size (set it before stepping the world, so
  // what the camera sees is worked out for that size).
  Picture Draw(engine::World& world, const engine::NavMeshDebugDump* navigation = nullptr) {
    const engine::Screen& screen = engine::Screen::Of(world);
    const int width = screen.Width();
    const int height = screen.Height();
    if (!target || target->Width() != width || target->Height() != height) {
      target = std::make_unique<RenderTarget>(width, height, 4);
    }
    EXPECT_TRUE(target->IsComplete());
    target->Bind();
    renderer->Draw(world, navigation, width, height);
    Picture picture{width, height, {}};
    target->ReadPixels(picture.rgba);
    return picture;
  }

  OffscreenGlContext context;
  std::unique_ptr<FrameRenderer> renderer;
  std::unique_ptr<RenderTarget> target;
};

}  // namespace desktop::testing
