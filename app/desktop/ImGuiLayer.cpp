/*
 * Keeps a Dear ImGui context of its own and feeds it size and time by hand. Fonts are loaded
 * before the OpenGL backend starts; after that, each frame is a Begin, drawing into the list it
 * returns, and an End that renders it. Both make this context current first, since ImGui's calls
 * act on whichever context is current.
 */
#include "app/desktop/ImGuiLayer.h"

#include <filesystem>
#include <system_error>

#include <backends/imgui_impl_opengl3.h>

#include "engine/core/Log.h"

namespace desktop {
namespace {

// Latin with its accents, dashes and quotes, arrows, and the shapes and stars game texts use.
constexpr ImWchar GlyphRanges[] = {0x0020, 0x017F, 0x2010, 0x2027, 0x2190, 0x2193,
                                   0x25A0, 0x25CF, 0x2605, 0x2606, 0};

constexpr const char* FontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

}  // namespace

ImGuiLayer::ImGuiLayer() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  _context = ImGui::CreateContext();
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  // With null names ImGui writes no settings or log file.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  LoadFonts();
  _valid = ImGui_ImplOpenGL3_Init("#version 330 core");
  if (!_valid) engine::Log::Error("Dear ImGui's OpenGL 3 backend does not start");
  if (previous) ImGui::SetCurrentContext(previous);
}

ImGuiLayer::~ImGuiLayer() {
  ImGui::SetCurrentContext(_context);
  // The backend keeps its state in the context, so it shuts down before the context is destroyed.
  if (_valid) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(_context);
}

void ImGuiLayer::LoadFonts() {
  ImGuiIO& io = ImGui::GetIO();
  std::error_code error;
  const char* file = nullptr;
  for (const char* candidate : FontFiles) {
    if (std::filesystem::is_regular_file(candidate, error)) {
      file = candidate;
      break;
    }
  }
  if (!file) engine::Log::Warning("No DejaVu font installed (fonts-dejavu-core): texts use Dear ImGui's small bitmap font");
  for (std::size_t i = 0; i < FontSet::Sizes.size(); ++i) {
    ImFontConfig config;
    // Oversampling by 2 doubles a glyph's width in the atlas, so only the smallest size, 18
    // pixels, pays for it.
    config.OversampleH = i == 0 ? 2 : 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    ImFont* font = nullptr;
    if (file) font = io.Fonts->AddFontFromFileTTF(file, FontSet::Sizes[i], &config, GlyphRanges);
    // Taken when no file was found or the load returned null, so each size still gets a font at
    // its own pixel height.
    if (!font) {
      config.SizePixels = FontSet::Sizes[i];
      font = io.Fonts->AddFontDefault(&config);
    }
    _fonts.Set(i, font);
  }
}

ImDrawList& ImGuiLayer::Begin(int width, int height, float deltaTime) {
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // ImGui needs a positive time step, so a frame with no elapsed time counts as 1/60 second.
  io.DeltaTime = deltaTime > 0.0f ? deltaTime : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  return *ImGui::GetBackgroundDrawList();
}

void ImGuiLayer::End() {
  ImGui::SetCurrentContext(_context);
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace desktop
