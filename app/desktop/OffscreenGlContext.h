#pragma once

#include <string>

#include <EGL/egl.h>

namespace desktop {

// An OpenGL 3.3 core context with no window and no display server: EGL on Mesa's surfaceless
// platform, for screenshots, tests and benchmarks. It is current on the calling thread from
// construction on; draw into a RenderTarget, since there is no default framebuffer.
class OffscreenGlContext {
 public:
  OffscreenGlContext();
  ~OffscreenGlContext();
  OffscreenGlContext(const OffscreenGlContext&) = delete;
  OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

  bool IsValid() const { return _context != EGL_NO_CONTEXT; }
  // Why there is no context (empty when there is one).
  const std::string& Problem() const { return _problem; }
  // The driver's name for the renderer ("llvmpipe (LLVM 15.0.6, 256 bits)").
  std::string RendererName() const;

 private:
  void Fail(std::string problem);

  EGLDisplay _display = EGL_NO_DISPLAY;
  EGLContext _context = EGL_NO_CONTEXT;
  std::string _problem;
};

}  // namespace desktop
