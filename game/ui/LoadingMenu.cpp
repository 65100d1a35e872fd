/*
 * Runs the main menu: Awake checks the authored references, Start hooks up the widgets, and Update
 * keeps the seconds label in step with the stop watch. A press on the start button launches a
 * routine that picks the next scene, waits for the check of its content and then waits for the
 * load, with the loading state shown only during that last wait. The shop and the inventory open
 * by a shorter path, straight through the scene loader. `_complete` must be true before the
 * widgets are used, because the handlers dereference them without further tests.
 */
#include "game/ui/LoadingMenu.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/SceneLoader.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelData.h"
#include "game/flow/LevelDataManager.h"
#include "game/flow/LevelDataStorage.h"
#include "game/flow/UserDataManager.h"
#include "game/ui/AuthoredReferences.h"

using namespace engine;

namespace {

constexpr int MenuFrameRate = 60;

// An empty string counts as blank, as does one of spaces alone, while " a" does not. The cast is
// needed because std::isspace is undefined for negative values, which bytes above 127 can be as
// plain char.
bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

}  // namespace

void LoadingMenu::Describe(TypeBuilder<LoadingMenu>& type) {
  type.Field("_loadingProcessObject", &LoadingMenu::_loadingProcessObject)
      .Field("_startSearching", &LoadingMenu::_startSearching)
      .Field("_loadShop", &LoadingMenu::_loadShop)
      .Field("_loadInventory", &LoadingMenu::_loadInventory)
      .Field("_text", &LoadingMenu::_text)
      .Field("_input", &LoadingMenu::_input)
      .Field("_storage", &LoadingMenu::_storage)
      .Field("_inventoryScene", &LoadingMenu::_inventoryScene)
      .Field("_shopScene", &LoadingMenu::_shopScene)
      .Field("_tutorialScene", &LoadingMenu::_tutorialScene);
}

void LoadingMenu::Awake() {
  Application& application = Application::Of(world());
  application.SetTargetFrameRate(MenuFrameRate);
  application.SetVSyncCount(0);
  application.SetSleepTimeout(Application::NeverSleep);
  // Comes before the early return below, so the game state is set up even when the menu itself
  // stays inert.
  GameManager::Initialize();
  _complete = AuthoredReferences::AllSet(
      *this, "LoadingMenu",
      {{"_loadingProcessObject", bool(_loadingProcessObject)}, {"_startSearching", bool(_startSearching)},
       {"_loadShop", bool(_loadShop)}, {"_loadInventory", bool(_loadInventory)}, {"_text", bool(_text)},
       {"_input", bool(_input)}, {"_storage", bool(_storage)}});
  if (!_complete) return;
  // Unusable until the delay is over, whatever the scene authored: a touch that closed the
  // previous screen must not start a level.
  _startSearching->SetInteractable(false);
}

Routine LoadingMenu::EnableButtonDelayed() {
  co_await WaitForSeconds(StartButtonDelay);
  _startSearching->SetInteractable(true);
}

void LoadingMenu::Start() {
  if (!_complete) return;
  // Routines run only once the menu is live, which it is not yet during Awake.
  StartRoutine(EnableButtonDelayed());
  _startSearching->OnClick.Add(this, &LoadingMenu::ProcessSearchStart);
  _loadShop->OnClick.Add(this, &LoadingMenu::LoadShopScene);
  _loadInventory->OnClick.Add(this, &LoadingMenu::LoadInventoryScene);
  _input->OnEndEdit.Add(this, &LoadingMenu::ProcessNameChanges);
  // The count belongs to a level load, so the watch is held here until SearchStart starts it.
  _watch.Stop();
  _input->SetTextWithoutNotify(GameManager::UserDataManager()->Name);
  // `_shownSeconds` starts at -1, so this first call writes the label even for 0 seconds.
  ShowElapsedSeconds();
}

void LoadingMenu::OnDestroy() {
  // Each widget is tested on its own, as an incomplete menu also gets here, with some of them
  // unset.
  if (_startSearching) _startSearching->OnClick.Remove(this, &LoadingMenu::ProcessSearchStart);
  if (_loadShop) _loadShop->OnClick.Remove(this, &LoadingMenu::LoadShopScene);
  if (_loadInventory) _loadInventory->OnClick.Remove(this, &LoadingMenu::LoadInventoryScene);
  if (_input) _input->OnEndEdit.Remove(this, &LoadingMenu::ProcessNameChanges);
}

void LoadingMenu::Update() {
  if (!_complete) return;
  _watch.Tick(Time().DeltaTime());
  ShowElapsedSeconds();
}

void LoadingMenu::ShowElapsedSeconds() {
  // Rounded to the nearest second, so the figure changes halfway: 1.4 s shows 1 and 1.5 s shows 2.
  const long seconds = std::lround(_watch.Time());
  if (seconds == _shownSeconds) return;
  _shownSeconds = seconds;
  _text->SetText(std::to_string(seconds));
}

std::optional<SceneReference> LoadingMenu::GetNextLevel() const {
  const int index = GameManager::LevelDataManager()->CurrentLevelIndex;
  if (index == 0) return _tutorialScene;
  const LevelData* level = _storage->GetLevelByIndex(index);
  if (!level) return std::nullopt;
  return SceneReference(level->Scene());
}

void LoadingMenu::ProcessSearchStart() {
  // The button is hooked up only on a complete menu, but this method is public, so it tests for
  // itself.
  if (_complete) StartRoutine(SearchStart());
}

Routine LoadingMenu::SearchStart() {
  const std::optional<SceneReference> next = GetNextLevel();
  if (!next) {
    Log::Error("LoadingMenu: the level catalogue has no level with build index ",
               GameManager::LevelDataManager()->CurrentLevelIndex);
    Log::Error("Level start failed!");
    co_return;
  }
  DownloadManager* downloads = DownloadManager::Instance();
  // A missing manager is turned into a failed operation, so both cases go through the same wait
  // and the same tests below.
  ContentOperationPtr check = downloads ? downloads->CheckIfAssetDownloaded(*next)
                                        : ContentOperation::Failed("there is no download manager");
  co_await *check;
  // Entered on a plain no as well as on a failed check that has no answer. Only the failure is
  // logged with its error, but both announce the scene whose content is needed and end the start
  // with the menu unchanged.
  if (!check->answer) {
    if (check->Status() == OperationStatus::Failed) {
      Log::Error("LoadingMenu: cannot tell whether ", next->ToString(), " is on the device: ", check->Error());
    }
    OnDownloadAssetsRequired.Invoke(*next);
    Log::Error("Level start failed!");
    co_return;
  }
  SceneLoader* loader = SceneLoader::Instance();
  if (!loader) {
    Log::Error("LoadingMenu: there is no scene loader to open ", next->ToString(), " with");
    co_return;
  }
  // Locks the start button before the load is asked for; the watch then counts the wait.
  ShowLoading(true);
  _watch.Start();
  // Held in a local so that the status can still be read after the wait.
  ContentOperationPtr load = loader->LoadScene(*next);
  co_await *load;
  // A finished load has replaced this scene; one that failed (and is logged by the loader) gives
  // the menu back.
  if (load->Status() == OperationStatus::Failed) ShowLoading(false);
}

// The process object and the start button switch in opposite senses. The watch is stopped and set
// back only on the way out, since SearchStart starts it itself.
void LoadingMenu::ShowLoading(bool loading) {
  _loadingProcessObject->SetActive(loading);
  _startSearching->SetInteractable(!loading);
  if (loading) return;
  _watch.Stop();
  _watch.Reset();
}

void LoadingMenu::ProcessNameChanges(const std::string& text) {
  UserDataManager& user = *GameManager::UserDataManager();
  // A blank name is never stored: the field goes back to the saved one and nothing is written to
  // disk or changed in the user data.
  if (IsBlank(text)) {
    _input->SetTextWithoutNotify(user.Name);
    return;
  }
  user.Name = _input->Value();
  GameManager::SaveAllData();
}

void LoadingMenu::LoadShopScene() { LoadScene(_shopScene); }

void LoadingMenu::LoadInventoryScene() { LoadScene(_inventoryScene); }

// Unlike a level start, this neither checks the content first nor shows the loading state, and it
// does not wait for the result.
void LoadingMenu::LoadScene(const SceneReference& scene) {
  if (SceneLoader* loader = SceneLoader::Instance()) {
    loader->LoadScene(scene);
  } else {
    Log::Error("LoadingMenu: there is no scene loader to open ", scene.ToString(), " with");
  }
}
