#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/StopWatch.h"
#include "game/delivery/SceneReference.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelDataStorage;

// The main menu: starts the level the save names next (once its content is on the device),
// opens the shop and the inventory, and edits the player name, which is saved at once. The
// seconds spent loading a level are counted on screen.
//
// A level start that fails (the content is missing, the scene cannot be loaded) leaves the menu
// as it was, so the player can try again or go elsewhere.
class LoadingMenu : public engine::Behaviour {
 public:
  static constexpr float StartButtonDelay = 0.25f;  // s of scaled time after the menu opens

  static void Describe(engine::TypeBuilder<LoadingMenu>& type);

  engine::Event<const SceneReference&> OnDownloadAssetsRequired;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ProcessSearchStart();
  void LoadShopScene();
  void LoadInventoryScene();
  void ProcessNameChanges(const std::string& text);
  // The tutorial for a new game, else the catalogue's level with the saved build index (none when
  // the catalogue has no such level).
  std::optional<SceneReference> GetNextLevel() const;

  // For a driver that presses the menu as a player would.
  const engine::Button* StartButton() const { return _startSearching.Get(); }
  const engine::Button* ShopButton() const { return _loadShop.Get(); }
  const engine::Button* InventoryButton() const { return _loadInventory.Get(); }

 private:
  engine::Routine EnableButtonDelayed();
  engine::Routine SearchStart();
  void LoadScene(const SceneReference& scene);
  void ShowLoading(bool loading);
  void ShowElapsedSeconds();

  engine::Ref<engine::GameObject> _loadingProcessObject;
  engine::Ref<engine::Button> _startSearching;
  engine::Ref<engine::Button> _loadShop;
  engine::Ref<engine::Button> _loadInventory;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::InputField> _input;
  std::shared_ptr<const LevelDataStorage> _storage;
  SceneReference _inventoryScene;
  SceneReference _shopScene;
  SceneReference _tutorialScene;

  StopWatch _watch{0.0f, true};
  // The whole seconds `_text` shows, so the label is rewritten only when they change.
  long _shownSeconds = -1;
  bool _complete = false;
};
