/*
 * Builds a surfaceless OpenGL context in steps: display, API, configuration, context, make
 * current. The first step that fails stores its message and ends the constructor with the context
 * handle empty, which is what IsValid reads. The display handle is kept separately, so the
 * destructor can terminate an initialised display even when no context came of it.
 */
#include "app/desktop/OffscreenGlContext.h"

#include <cstring>

#include <EGL/eglext.h>

#include "app/desktop/GlHeaders.h"

namespace desktop {
namespace {

// Matches whole space-separated names. A plain strstr would also find EGL_foo inside EGL_foo_bar;
// here the character after that hit is an underscore, so the search moves on past it. A null list,
// which EGL returns when it has no client extensions to query, counts as empty.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const std::size_t length = std::strlen(name);
  for (const char* at = std::strstr(list, name); at; at = std::strstr(at + length, name)) {
    const bool starts = at == list || at[-1] == ' ';
    const bool ends = at[length] == ' ' || at[length] == '\0';
    if (starts && ends) return true;
  }
  return false;
}

}  // namespace

OffscreenGlContext::OffscreenGlContext() {
  if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless")) {
    Fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless): no Mesa EGL driver?");
    return;
  }
  _display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  EGLint major = 0;
  EGLint minor = 0;
  if (_display == EGL_NO_DISPLAY || !eglInitialize(_display, &major, &minor)) {
    // Emptied so that the destructor skips a display that was never initialised.
    _display = EGL_NO_DISPLAY;
    Fail("the surfaceless EGL display does not initialise");
    return;
  }
  // A context is created for the API bound on this thread, which is OpenGL ES until this call
  // changes it.
  if (!eglBindAPI(EGL_OPENGL_API)) {
    Fail("EGL does not offer desktop OpenGL");
    return;
  }
  // Without the pbuffer bit the surfaceless platform offers no configuration at all.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                     EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  if (!eglChooseConfig(_display, configAttributes, &config, 1, &count) || count < 1) {
    Fail("EGL offers no configuration for OpenGL rendering");
    return;
  }
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                      3,
                                      EGL_CONTEXT_MINOR_VERSION,
                                      3,
                                      EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                      EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                      EGL_NONE};
  _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttributes);
  if (_context == EGL_NO_CONTEXT) {
    Fail("EGL cannot make an OpenGL 3.3 core context");
    return;
  }
  if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context)) {
    // The handle must not stay set after this failure, or IsValid would report a usable context.
    eglDestroyContext(_display, _context);
    _context = EGL_NO_CONTEXT;
    Fail("the OpenGL context cannot be made current without a surface");
  }
}

OffscreenGlContext::~OffscreenGlContext() {
  if (_display == EGL_NO_DISPLAY) return;
  // Destroying a context that is still current only marks it for deletion, so it is released
  // first; the display goes after the context made on it.
  eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (_context != EGL_NO_CONTEXT) eglDestroyContext(_display, _context);
  eglTerminate(_display);
  eglReleaseThread();
}

void OffscreenGlContext::Fail(std::string problem) { _problem = std::move(problem); }

std::string OffscreenGlContext::RendererName() const {
  if (!IsValid()) return {};
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name ? name : "";
}

}  // namespace desktop
