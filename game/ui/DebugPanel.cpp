/*
 * Shows the frame rate and carries out the panel's three operations. Update rewrites the label
 * from the frame's duration. LoadLevel turns the typed text into a build index, looks it up in the
 * build list and hands the scene to the SceneLoader, or straight to the SceneManager when there is
 * no loader.
 */
#include "game/ui/DebugPanel.h"

#include <charconv>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/delivery/SceneLoader.h"
#include "game/delivery/SceneReference.h"
#include "game/flow/GameManager.h"
#include "game/items/Inventory.h"
#include "game/ui/MainMenuLoader.h"

void DebugPanel::Describe(engine::TypeBuilder<DebugPanel>& type) {
  type.Field("_inputField", &DebugPanel::_inputField)
      .Field("_fpsCounter", &DebugPanel::_fpsCounter)
      .Operation("AddMoney", &DebugPanel::AddMoney)
      .Operation("LoadMenu", &DebugPanel::LoadMenu)
      .Operation("LoadLevel", &DebugPanel::LoadLevel);
}

void DebugPanel::Update() {
  const float frame = Time().DeltaTime();
  // A frame of no length, as when time stands still, would divide by zero below; the label keeps
  // its last figure.
  if (!_fpsCounter || frame <= 0.0f) return;
  // Multiplying by the time scale undoes the scaling of the delta: at half speed a real 1/60 s
  // frame lasts 1/120 s, which gives 120 * 0.5 = 60.
  const int fps = static_cast<int>(1.0f / frame * Time().TimeScale());
  if (fps == _shownFps) return;
  _shownFps = fps;
  _fpsCounter->SetText("FPS: " + std::to_string(fps));
}

void DebugPanel::AddMoney() { GameManager::Inventory()->AddItem(ItemName::Silver, MoneyGift); }

void DebugPanel::LoadMenu() {
  MainMenuLoader::LoadMainMenu(world());
  GameManager::SaveAllData();
}

void DebugPanel::LoadLevel() {
  const std::string text = _inputField ? _inputField->Value() : std::string();
  int index = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
  // Parsing stops at the first character that is not part of the number, so "12a" succeeds with
  // 12; comparing the end rejects it. Empty text and numbers too large for an int come back as
  // errors.
  if (error != std::errc() || end != text.data() + text.size()) {
    engine::Log::Error("DebugPanel: \"", text, "\" is not a build index");
    return;
  }
  engine::SceneManager* scenes = world().GetSystem<engine::SceneManager>();
  const engine::SceneBuildEntry* scene = scenes ? scenes->Settings().FindScene(index) : nullptr;
  if (!scene) {
    engine::Log::Error("DebugPanel: the build list has no scene with index ", index);
    return;
  }
  if (SceneLoader* loader = SceneLoader::Instance()) {
    loader->LoadScene(SceneReference(scene->key));
  } else {
    // A scene was found, so the SceneManager is not null here.
    scenes->LoadSceneAsync(scene->buildIndex);
  }
}
