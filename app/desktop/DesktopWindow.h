#pragma once

#include <string>

#include <SDL.h>

namespace desktop {

// The player's window: phone-shaped, resizable and high-DPI aware, with an OpenGL 3.3 core
// context (multisampled where the driver allows) current on the calling thread.
class DesktopWindow {
 public:
  static constexpr int DefaultWidth = 540;  // logical pixels
  static constexpr int DefaultHeight = 960;

  explicit DesktopWindow(const char* title);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  bool IsOpen() const { return _context != nullptr; }
  // Why there is no window (empty when there is one).
  const std::string& Problem() const { return _problem; }
  Uint32 Id() const { return SDL_GetWindowID(_window); }

  // In logical pixels (what mouse positions use) and in framebuffer pixels (what is drawn).
  void WindowSize(int& width, int& height) const { SDL_GetWindowSize(_window, &width, &height); }
  void DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(_window, &width, &height); }

  // 0: present at once; 1: wait for every refresh; 2: every second one. False when refused.
  bool SetSwapInterval(int interval);
  void Present() { SDL_GL_SwapWindow(_window); }

 private:
  SDL_Window* _window = nullptr;
  SDL_GLContext _context = nullptr;
  std::string _problem;
};

}  // namespace desktop
