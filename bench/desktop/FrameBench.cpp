// The desktop player's frame under software rendering (Mesa's llvmpipe through EGL, no display):
// the game logic of a frame, the 3D view, the UI, and the whole frame, at the default window's size
// and at twice it, on the demo scene (every kind of renderer and UI element), on the first desert
// level (the player and its camera rig at work) and on that level 25 s into the scripted player's
// fight (roaches, bars, numbers, trackers, decals), whose logic is also timed with the level HUD
// and the enemies' bars switched off, so the difference is what the HUD costs a frame. Drawing is timed to completion
// (glFinish), with the heap allocations per frame once warmed. The content is found as the
// programs find it (app::ContentFolder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/common/ContentFolder.h"
#include "app/common/IdlePlayer.h"
#include "app/common/ScriptedPlayer.h"
#include "app/common/SceneRun.h"
#include "app/common/WorldBootstrap.h"
#include "app/desktop/FrameRenderer.h"
#include "app/desktop/GlHeaders.h"
#include "app/desktop/OffscreenGlContext.h"
#include "app/desktop/RenderTarget.h"
#include "bench/support/AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "game/ui/WorldSpaceHealthBar.h"

namespace {

constexpr float FrameSeconds = 1.0f / 60.0f;

// An offscreen context and a scene played for two seconds, shared by the benchmarks of that scene.
struct Stage {
  explicit Stage(const char* scene) {
    std::string problem;
    const std::filesystem::path content = app::ContentFolder::Find({}, problem).value_or("content");
    data = std::filesystem::temp_directory_path() / "dustline-bench-desktop";
    label = scene;
    bootstrap = std::make_unique<app::WorldBootstrap>(
        app::WorldBootstrap::Options{content, data, 7});
    if (!context.IsValid() || !bootstrap->IsReady()) return;
    renderer = std::make_unique<desktop::FrameRenderer>();
    app::IdlePlayer player;
    engine::Screen::Of(bootstrap->World()).SetSize(540, 960);
    const engine::SceneBuildEntry* entry = bootstrap->FindScene(scene);
    loaded = entry && app::SceneRun::Play(*bootstrap, *entry, 120, player).loaded;
  }

  bool Ready(benchmark::State& state) const {
    if (!context.IsValid()) state.SkipWithError(("no offscreen OpenGL: " + context.Problem()).c_str());
    else if (!loaded) state.SkipWithError(("scene " + label + " did not load (run from the source tree)").c_str());
    else state.SetLabel(label + ", " + context.RendererName());
    return context.IsValid() && loaded;
  }

  desktop::OffscreenGlContext context;
  std::filesystem::path data;
  std::unique_ptr<app::WorldBootstrap> bootstrap;
  std::unique_ptr<desktop::FrameRenderer> renderer;
  std::string label;
  bool loaded = false;
};

enum class Scene { Demo, Level, Combat };

Stage& StageOf(Scene scene) {
  // Made on first use, so a filtered run plays only the scenes it measures.
  if (scene == Scene::Demo) {
    static Stage demo("demo");
    return demo;
  }
  if (scene == Scene::Level) {
    static Stage level("desert_1");
    return level;
  }
  // One level at a time per process: the fight goes on in the level's own world, 25 s of the
  // scripted player after its idle start.
  static Stage& combat = []() -> Stage& {
    Stage& level = StageOf(Scene::Level);
    if (!level.loaded) return level;
    app::ScriptedPlayer fighter;
    engine::World& world = level.bootstrap->World();
    for (int frame = 0; frame < 25 * 60; ++frame) {
      fighter.BeforeFrame(world, FrameSeconds);
      world.Step(FrameSeconds);
    }
    level.label = "desert_1 in combat";
    return level;
  }();
  return combat;
}

enum class Part { Logic, LogicWithoutHud, Scene, Ui, Frame };

// Switches the level HUD and every enemy's bar off (or on again).
void ShowHud(engine::World& world, bool shown) {
  if (engine::GameObject* hud = world.Find("Level HUD")) hud->SetActive(shown);
  std::vector<WorldSpaceHealthBar*> bars;
  world.FindObjectsOfType(bars, true);
  for (WorldSpaceHealthBar* bar : bars) bar->gameObject().SetActive(shown);
}

template <Scene scene, Part part>
void BM_Frame(benchmark::State& state) {
  Stage& stage = StageOf(scene);
  if (!stage.Ready(state)) return;
  const auto width = static_cast<int>(state.range(0));
  const auto height = static_cast<int>(state.range(1));
  engine::World& world = stage.bootstrap->World();
  engine::Screen::Of(world).SetSize(width, height);
  desktop::RenderTarget target(width, height, 4);
  target.Bind();
  if (part == Part::LogicWithoutHud) ShowHud(world, false);
  const auto once = [&] {
    if (part == Part::Logic || part == Part::LogicWithoutHud || part == Part::Frame) world.Step(FrameSeconds);
    if (part == Part::Scene || part == Part::Frame) stage.renderer->DrawScene(world, nullptr, width, height);
    if (part == Part::Ui || part == Part::Frame) stage.renderer->DrawUi(world, width, height);
    if (part != Part::Logic && part != Part::LogicWithoutHud) glFinish();
  };
  for (int i = 0; i < 5; ++i) once();  // warm up: buffers grown, shaders compiled, glyphs cached
  const std::uint64_t allocationsBefore = bench::AllocationCount();
  for (auto _ : state) once();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
  if (part == Part::LogicWithoutHud) ShowHud(world, true);
}

// llvmpipe rasterises on threads of its own: the frame's time is the wall clock's.
void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Frame<Scene::Demo, Part::Logic>)->Name("BM_DemoLogic")->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<Scene::Demo, Part::Scene>)->Name("BM_DemoDrawScene")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Demo, Part::Ui>)->Name("BM_DemoDrawUi")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Demo, Part::Frame>)->Name("BM_DemoWholeFrame")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Level, Part::Logic>)->Name("BM_LevelLogic")->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<Scene::Level, Part::Frame>)->Name("BM_LevelWholeFrame")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Combat, Part::Logic>)->Name("BM_CombatLogic")->Args({540, 960})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<Scene::Combat, Part::LogicWithoutHud>)
    ->Name("BM_CombatLogicWithoutHud")
    ->Args({540, 960})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame<Scene::Combat, Part::Scene>)->Name("BM_CombatDrawScene")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Combat, Part::Ui>)->Name("BM_CombatDrawUi")->Apply(Sizes);
BENCHMARK(BM_Frame<Scene::Combat, Part::Frame>)->Name("BM_CombatWholeFrame")->Apply(Sizes);

}  // namespace
