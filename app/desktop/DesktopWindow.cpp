#include "app/desktop/DesktopWindow.h"

#include <string_view>

#include "engine/core/Log.h"

namespace desktop {
namespace {

void RequestContext(int samples) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

DesktopWindow::DesktopWindow(const char* title) {
  // Touches come as touches, and mouse presses as mouse presses: neither is made up from the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _problem = std::string("SDL video does not start: ") + SDL_GetError();
    return;
  }
  // A desktop without gamepad support still plays with the keys and the mouse.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) engine::Log::Warning("gamepads are not read: ", SDL_GetError());
  // Without a display SDL falls back to drawing offscreen, a window nobody would ever see.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && std::string_view(driver) == "offscreen" && !SDL_getenv("SDL_VIDEODRIVER")) {
    _problem = "no display to open a window on (--screenshot draws without one; dustline-sim plays headless)";
    return;
  }
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  for (const int samples : {4, 0}) {
    RequestContext(samples);
    _window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, DefaultWidth, DefaultHeight, flags);
    if (_window) break;
  }
  if (!_window) {
    _problem = std::string("no window with OpenGL 3.3: ") + SDL_GetError();
    return;
  }
  SDL_SetWindowMinimumSize(_window, 180, 320);
  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    _problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return;
  }
  SDL_GL_MakeCurrent(_window, _context);
}

DesktopWindow::~DesktopWindow() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  SDL_Quit();
}

bool DesktopWindow::SetSwapInterval(int interval) { return SDL_GL_SetSwapInterval(interval) == 0; }

}  // namespace desktop
