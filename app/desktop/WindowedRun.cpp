/*
 * Runs the game interactively: it opens the window, renderer and sound, loads the scene, then
 * loops until a quit event or the requested number of frames. Each pass reads the window size,
 * hands out events, steps the world by real time, applies platform settings, draws, and waits if a
 * frame rate is set. The window mapping is shared by the pointer, the screen size and the
 * renderer, so it is refreshed before anything else in a frame.
 */
#include "app/desktop/WindowedRun.h"

#include <algorithm>
#include <optional>

#include <SDL.h>

#include "app/common/PlayerDriver.h"
#include "app/common/SceneWatch.h"
#include "app/common/SoundFolders.h"
#include "app/common/WorldBootstrap.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/DeviceStick.h"
#include "app/desktop/KeyboardFeed.h"
#include "app/desktop/PlatformSettings.h"
#include "app/desktop/PointerFeed.h"
#include "app/desktop/SdlAudioOutput.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace desktop {
namespace {

constexpr float LoadingFrameSeconds = 1.0f / 60.0f;

}  // namespace

int WindowedRun::Play(app::WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene, app::PlayerDriver& player,
                      const Request& request) {
  DesktopWindow window("Dustline");
  if (!window.IsOpen()) {
    engine::Log::Error("dustline: ", window.Problem());
    return 1;
  }
  FrameRenderer renderer;
  if (!renderer.IsValid()) return 1;

  engine::World& world = bootstrap.World();
  engine::AudioSystem& audio = engine::AudioSystem::Of(world);
  // Sound is optional: when no output opens, the run carries on with the one the audio system
  // already has.
  if (auto output = SdlAudioOutput::Open(app::SoundFolders(bootstrap.ContentDir()))) audio.SetOutput(std::move(output));
  engine::Input& input = engine::Input::Of(world);
  engine::Screen& screen = engine::Screen::Of(world);
  engine::Application& application = engine::Application::Of(world);
  application.SetHasKeyboard(true);

  PointerFeed::Mapping mapping;
  // Window units and framebuffer pixels can differ on dense displays, so both are kept. The
  // engine's screen is held to at least 1 by 1, while the mapping keeps a zero size for the
  // drawing check below.
  const auto followWindow = [&] {
    window.WindowSize(mapping.windowWidth, mapping.windowHeight);
    window.DrawableSize(mapping.pixelWidth, mapping.pixelHeight);
    screen.SetSize(std::max(mapping.pixelWidth, 1), std::max(mapping.pixelHeight, 1));
  };
  // Done before the scene opens, so loading already sees the real screen size.
  followWindow();
  if (!bootstrap.OpenScene(scene, LoadingFrameSeconds)) {
    audio.SetOutput(std::make_unique<engine::NullAudioOutput>());
    return 1;
  }

  std::optional<app::SceneWatch> sceneWatch;
  if (request.watch) sceneWatch.emplace(bootstrap, scene);

  PointerFeed pointer;
  KeyboardFeed keyboard;
  DeviceStick stick;
  PlatformSettings settings;
  const Uint64 frequency = SDL_GetPerformanceFrequency();
  // Taken after loading, so the first step does not include the loading time.
  Uint64 last = SDL_GetPerformanceCounter();
  bool open = true;
  for (int frame = 0; open && (!request.frames || frame < *request.frames); ++frame) {
    followWindow();
    for (SDL_Event event; SDL_PollEvent(&event);) {
      if (event.type == SDL_QUIT) open = false;
      // Releases made while another window has the focus may not arrive here, which would leave a
      // button or the stick held down.
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        pointer.ReleaseButtons(input);
        stick.Release();
      }
      // An event taken by the keyboard or stick goes no further, and the pointer hears the rest
      // only when the player driver does not steer it.
      if (keyboard.Handle(event, world) || stick.Handle(event)) continue;
      if (!player.SteersPointer()) pointer.Handle(event, mapping, input);
    }
    if (!open) break;
    // Typing is on only while a field is focused, so keys are commands the rest of the time.
    const bool typing = KeyboardFeed::FocusedField(world) != nullptr;
    if (typing != static_cast<bool>(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();

    const Uint64 now = SDL_GetPerformanceCounter();
    const float elapsed = static_cast<float>(static_cast<double>(now - last) / static_cast<double>(frequency));
    last = now;
    if (!player.SteersPointer()) input.SetStick(stick.Tilt());
    player.BeforeFrame(world, elapsed);
    world.Step(elapsed);
    if (sceneWatch && sceneWatch->Advance(elapsed, LoadingFrameSeconds)) {
      renderer.Problems().Show(sceneWatch->Problems());
    }

    settings.Apply(application, window);
    if (mapping.pixelWidth > 0 && mapping.pixelHeight > 0) {  // nothing to draw while minimised
      // The key's state and the launch option cancel out: starting with the mesh shown, one turn
      // of the key hides it.
      const bool showNavigation = keyboard.ShowNavigation() != request.showNavigation;
      renderer.Draw(world, showNavigation ? &bootstrap.NavigationDump() : nullptr, mapping.pixelWidth,
                    mapping.pixelHeight);
      window.Present();
    } else {
      // With nothing presented there is no display wait, so a short sleep keeps the loop from
      // spinning.
      SDL_Delay(10);
    }

    // A frame-rate target the display's refresh does not already give: wait out the rest of the frame.
    if (const int target = application.TargetFrameRate(); target > 0) {
      // Counts the whole frame since `now`, including any wait in Present. At a target of 30, 12
      // ms spent leaves about 21.3, and the delay is cut to 21 whole milliseconds.
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
      const double left = 1.0 / target - spent;
      if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
  }
  // The device goes with the window; the world, which lives on, plays silent.
  audio.SetOutput(std::make_unique<engine::NullAudioOutput>());
  return 0;
}

}  // namespace desktop
