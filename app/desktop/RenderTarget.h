#pragma once

#include <cstdint>
#include <vector>

#include "app/desktop/GlHeaders.h"

namespace desktop {

// A framebuffer of its own, for drawing without a window: multisampled colour and depth, resolved
// into a plain colour buffer when read back.
class RenderTarget {
 public:
  // `samples` of 0 or 1 draws without multisampling.
  RenderTarget(int width, int height, int samples);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  bool IsComplete() const { return _complete; }
  int Width() const { return _width; }
  int Height() const { return _height; }

  // Makes it the framebuffer that drawing goes to.
  void Bind() const;
  // The image as 8-bit RGBA, top row first.
  void ReadPixels(std::vector<std::uint8_t>& rgba);

 private:
  int _width;
  int _height;
  bool _multisampled;
  bool _complete = false;
  GLuint _drawFramebuffer = 0;
  GLuint _colorBuffer = 0;
  GLuint _depthBuffer = 0;
  GLuint _resolveFramebuffer = 0;
  GLuint _resolveBuffer = 0;
  std::vector<std::uint8_t> _rows;  // bottom row first, as OpenGL reads them
};

}  // namespace desktop
