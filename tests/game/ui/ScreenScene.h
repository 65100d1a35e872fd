#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/services/AnalyticsServices.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/FileSocialSink.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameContent.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveData.h"
#include "game/items/Inventory.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/TestWorld.h"

namespace screentest {

struct SentEvent {
  std::string name;
  engine::AnalyticsParameters parameters;

  std::string Text(std::string_view key) const {
    for (const engine::AnalyticsParameter& parameter : parameters) {
      if (parameter.Key == key) return std::get<std::string>(parameter.Value);
    }
    ADD_FAILURE() << name << " has no parameter " << key;
    return {};
  }
};

class RecordingSink final : public engine::AnalyticsSink {
 public:
  explicit RecordingSink(std::vector<SentEvent>& events) : _events(events) {}
  void ReportEvent(std::string_view name, const engine::AnalyticsParameters& parameters) override {
    _events.push_back({std::string(name), parameters});
  }

 private:
  std::vector<SentEvent>& _events;
};

// A shipped screen scene (scenes/<key>.json of the real content) on a phone-sized screen, with the
// pointer pressed the way a finger presses, the analytics events recorded and the save file in a
// fresh data folder. The game state is made before the scene opens, as the menu makes it.
class ScreenScene : public GameStateTest {
 protected:
  ScreenScene() {
    GameContent::SetFolder(DUSTLINE_CONTENT_ROOT);
    engine::Input::Of(world());
    engine::Screen::Of(world()).SetSize(540, 960);
    engine::EventSystem::Of(world());
    world().AddSystem<engine::AnalyticsServices>(std::make_unique<RecordingSink>(events),
                                                 std::make_unique<engine::FileSocialSink>());
    GameManager::Initialize();
  }
  ~ScreenScene() override { GameContent::ResetFolder(); }

  engine::World& world() { return _world.world(); }
  Inventory& inventory() { return *GameManager::Inventory(); }

  // Builds the shipped scene and runs its first frame.
  void Open(const std::string& key) {
    engine::ContentErrors errors;
    auto scene = GameContent::Assets().PrepareScene("scenes/" + key + ".json", errors);
    ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
    std::vector<engine::GameObject*> created;
    scene->Build(world(), nullptr, std::nullopt, created);
    _world.Step();
  }

  // The first object of that name that is still alive.
  engine::GameObject& Named(std::string_view name) {
    for (const auto& object : world().Objects()) {
      if (object->Name() == name && !object->IsDestroyRequested()) return *object;
    }
    ADD_FAILURE() << "no object " << name;
    return *world().Objects().front();
  }
  // The direct child of that name of the object named `parent`.
  engine::GameObject& Child(std::string_view parent, std::string_view name) {
    for (engine::Transform* child : Named(parent).transform().Children()) {
      if (child->gameObject().Name() == name) return child->gameObject();
    }
    ADD_FAILURE() << parent << " has no child " << name;
    return Named(parent);
  }
  bool Shown(std::string_view name) { return Named(name).ActiveInHierarchy(); }
  std::string Label(std::string_view name) { return Named(name).GetComponent<engine::Text>()->Value(); }

  // A finger down on the middle of the element for a frame, then lifted.
  void Press(std::string_view name) {
    const engine::Vector2 at = Named(name).GetComponent<engine::RectTransform>()->ScreenRect().Center();
    engine::Input& input = engine::Input::Of(world());
    input.SetMousePosition(at);
    input.SetMouseButton(0, true);
    _world.Step();
    input.SetMouseButton(0, false);
    _world.Step();
  }

  SaveData Saved() const {
    SaveData saved;
    std::string error;
    EXPECT_TRUE(saved.LoadFromJson(SaveFile(), error)) << error;
    return saved;
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const SentEvent& event : events) names.push_back(event.name);
    return names;
  }

  std::vector<SentEvent> events;

 private:
  engine::testing::TestWorld _world;
};

}  // namespace screentest
