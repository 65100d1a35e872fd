#include "app/common/ScriptedPlayer.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/actors/EntityStats.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/delivery/DownloadManager.h"
#include "game/enemies/MomBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/core/GameConstants.h"
#include "game/items/ChestBehaviour.h"
#include "game/items/ConsumableItem.h"
#include "game/level/FinishTrigger.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/InventoryUI.h"
#include "game/ui/LoadingMenu.h"
#include "game/ui/UICollectectedItemsInfo.h"
#include "game/ui/UIDownloadingPanel.h"

namespace app {

using engine::Vector3;

namespace {

// Every component T in the world, inactive objects' included, into `found`.
template <class T>
const std::vector<T*>& FindAll(const engine::World& world, std::vector<T*>& found) {
  found.clear();
  world.FindObjectsOfType(found, true);
  return found;
}

// The click of the buttons that lead back to the main menu.
constexpr std::string_view LeaveOperation = "LoadMainMenu";

float GroundDistance(const Vector3& a, const Vector3& b) {
  return engine::Magnitude(Vector3(b.x - a.x, 0.0f, b.z - a.z));
}

bool IsAlive(const EntityBehaviour& actor) {
  return actor.IsActiveAndEnabled() && actor.Stats() && !actor.Stats()->IsDead();
}

}  // namespace

void ScriptedPlayer::BeforeFrame(engine::World& world, float deltaTime) {
  // A level is never the menu or the shop: its single level manager spares the searches of the
  // whole world every frame of a run.
  const LevelManager* level = LevelManager::Instance();
  const Screen screen = ScreenOf(world, level);
  if (screen != _screen) EnterScreen(screen);
  _onScreen += deltaTime;
  switch (screen) {
    case Screen::Menu:
      PlayMenu(world, *world.FindObjectOfType<LoadingMenu>());
      return;
    case Screen::Shop:
      _shop.BeforeFrame(world);
      return;
    case Screen::Inventory:
      PlayInventory(world);
      return;
    case Screen::Other:
    case Screen::Level:
      break;
  }
  engine::Input& input = engine::Input::Of(world);
  if (_start.BeforeFrame(world) || _ads.BeforeFrame(world) ||
      (level && level->LevelFinished() && PlayLootPanel(world, deltaTime))) {
    _joystick.Lift(input);
    return;
  }
  PlayerBehaviour* player = PlayerBehaviour::Instance();
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!player || !IsAlive(*player) || !camera || (level && level->LevelFinished())) {
    _joystick.Lift(input);
    return;
  }

  const Vector3 position = player->transform().Position();
  if (_lastPosition) _walked += GroundDistance(*_lastPosition, position);
  _lastPosition = position;

  Vector3 direction(0.0f);
  // A healthy character trades bites for ground; a hurt one keeps its distance.
  const float health = player->Stats()->CurrentHealth() / player->Stats()->MaxHealth();
  // Loot waits while enemies are about: a detour into a pack costs more than the chest holds.
  const std::optional<Vector3> enemy = NearestEnemy(world, position, LootInPeace);
  const bool threatened = enemy && health < RetreatBelowHealth && GroundDistance(position, *enemy) < DangerRadius;
  if (const std::optional<Vector3> threat = threatened ? enemy : std::nullopt) {
    const Vector3 away = engine::Normalize(Vector3(position.x - threat->x, 0.0f, position.z - threat->z));
    direction = WalkDirection(world, position, position + away * RetreatLength, deltaTime);
  } else if (bool standBy = false;
             const std::optional<Vector3> loot = enemy ? std::nullopt : LootDetourTarget(world, position, deltaTime, standBy)) {
    if (!standBy) direction = WalkDirection(world, position, *loot, deltaTime);
  } else if (const std::optional<Goal> goal = FindGoal(world, position)) {
    const bool holdGround = goal->isMother && GroundDistance(position, goal->position) <= MotherStandOff;
    if (!holdGround) direction = WalkDirection(world, position, goal->position, deltaTime);
  }
  _joystick.Steer(input, *camera, direction);
}

std::optional<ScriptedPlayer::Goal> ScriptedPlayer::FindGoal(engine::World& world, const Vector3& from) {
  std::optional<Goal> nearest;
  float nearestDistance = std::numeric_limits<float>::infinity();
  const auto consider = [&](const Vector3& position, bool isMother) {
    const float distance = GroundDistance(from, position);
    if (distance >= nearestDistance) return;
    nearestDistance = distance;
    nearest = Goal{position, isMother};
  };

  for (const MomBehaviour* mother : FindAll(world, _mothers)) {
    if (IsAlive(*mother)) consider(mother->transform().Position(), true);
  }
  if (nearest) return nearest;

  for (const FinishTrigger* finish : FindAll(world, _finishes)) {
    if (finish->IsActiveAndEnabled()) consider(finish->transform().Position(), false);
  }
  return nearest;
}

std::optional<Vector3> ScriptedPlayer::NearestEnemy(engine::World& world, const Vector3& from, float radius) {
  std::optional<Vector3> nearest;
  float nearestDistance = radius;
  for (const EnemyBehaviour* enemy : FindAll(world, _enemies)) {
    // A pack held out of the fight waits off the enemy layer, as harmless as the dead.
    if (!IsAlive(*enemy) || enemy->gameObject().Layer() != GameConstants::EnemyLayerIndex) continue;
    const Vector3 position = enemy->transform().Position();
    const float distance = GroundDistance(from, position);
    if (distance >= nearestDistance) continue;
    nearestDistance = distance;
    nearest = position;
  }
  return nearest;
}

std::optional<Vector3> ScriptedPlayer::LootDetourTarget(engine::World& world, const Vector3& from, float deltaTime,
                                                         bool& standBy) {
  std::optional<Vector3> nearest;
  float nearestDistance = LootDetour;
  const auto consider = [&](const Vector3& position) {
    const float distance = GroundDistance(from, position);
    if (distance >= nearestDistance) return false;
    nearestDistance = distance;
    nearest = position;
    return true;
  };
  for (const ConsumableItem* pickup : FindAll(world, _pickups)) {
    if (pickup->IsActiveAndEnabled() && !pickup->Interracted()) consider(pickup->transform().Position());
  }
  if (nearest) return nearest;

  const ChestBehaviour* chosen = nullptr;
  for (const ChestBehaviour* chest : FindAll(world, _chests)) {
    const SetAsideChest* setAside = FindSetAside(chest);
    const bool waiting = setAside && (setAside->until > _onScreen || setAside->tries >= ChestTries);
    if (!IsAlive(*chest) || waiting) continue;
    if (consider(chest->transform().Position())) chosen = chest;
  }
  if (!chosen) return nearest;
  standBy = nearestDistance <= ChestReach;
  // Enemies in its sight come first for the character's aim, even those beyond its reach: a chest
  // that stays whole while they are about waits until they have come and died. One the character
  // never turns to (out of its sight round a corner), or one the way does not lead near enough
  // to, is not worth a lasting stay.
  _triedFor = chosen == _tryingFor ? _triedFor + deltaTime : 0.0f;
  _tryingFor = chosen;
  if (_triedFor >= ChestPatience) {
    if (SetAsideChest* setAside = FindSetAside(chosen)) {
      *setAside = {chosen, _onScreen + ChestRetry, setAside->tries + 1};
    } else {
      _setAside.push_back({chosen, _onScreen + ChestRetry, 1});
    }
    _tryingFor = nullptr;
  }
  return nearest;
}

ScriptedPlayer::SetAsideChest* ScriptedPlayer::FindSetAside(const ChestBehaviour* chest) {
  const auto found = std::find_if(_setAside.begin(), _setAside.end(),
                                  [&](const SetAsideChest& aside) { return aside.chest == chest; });
  return found == _setAside.end() ? nullptr : &*found;
}

Vector3 ScriptedPlayer::WalkDirection(engine::World& world, const Vector3& from, const Vector3& goal, float deltaTime) {
  _sinceReplan += deltaTime;
  engine::NavigationSystem* navigation = world.GetSystem<engine::NavigationSystem>();
  // A goal that moves far (a retreat instead of the way on) is planned at once.
  const bool goalMoved = engine::Distance(goal, _plannedGoal) > RetreatLength;
  if (navigation && (_sinceReplan >= ReplanInterval || goalMoved)) {
    _sinceReplan = 0.0f;
    _plannedGoal = goal;
    navigation->CalculatePath(from, goal, engine::NavMeshAreas::AllAreas, _path);
  }
  // Without a mesh (or a path) the straight line is the best guess.
  Vector3 target = goal;
  for (const Vector3& corner : _path.Corners()) {
    if (GroundDistance(from, corner) > CornerReached) {
      target = corner;
      break;
    }
  }
  return Vector3(target.x - from.x, 0.0f, target.z - from.z);
}

ScriptedPlayer::Screen ScriptedPlayer::ScreenOf(engine::World& world, const LevelManager* level) const {
  if (level) return Screen::Level;
  if (world.FindObjectOfType<LoadingMenu>()) return Screen::Menu;
  if (ShopPolicy::Applies(world)) return Screen::Shop;
  if (world.FindObjectOfType<InventoryUI>()) return Screen::Inventory;
  return Screen::Other;
}

void ScriptedPlayer::EnterScreen(Screen screen) {
  _screen = screen;
  _onScreen = 0.0f;
  switch (screen) {
    case Screen::Menu:
      _startPressed = false;
      _downloadAnswered = false;
      break;
    case Screen::Shop:
      _shop = ShopPolicy();
      _shopVisited = true;
      ++_shopVisits;
      break;
    case Screen::Inventory:
      _inventoryVisited = true;
      break;
    case Screen::Level:
      // The last level's chests are gone with their scene, and its walk is planned afresh at the
      // first frame, so a level plays as it would in a new process.
      _setAside.clear();
      _tryingFor = nullptr;
      _triedFor = 0.0f;
      _sinceReplan = ReplanInterval;
      _lastPosition.reset();
      _levelPlayed = true;
      _shopVisited = _inventoryVisited = false;
      break;
    case Screen::Other:
      break;
  }
}

bool ScriptedPlayer::Press(engine::World& world, const engine::Button* button) {
  if (!button || !button->IsInteractable()) return false;
  _menuFinger.Press(world, *button);
  return true;
}

void ScriptedPlayer::PlayMenu(engine::World& world, const LoadingMenu& menu) {
  if (!_menuFinger.Ready(world)) return;
  if (const UIDownloadingPanel* panel = _downloadAnswered ? nullptr : world.FindObjectOfType<UIDownloadingPanel>()) {
    if (Press(world, panel->PendingDownloadButton())) {
      // Once the files are on the device, START opens the level.
      _downloadAnswered = true;
      _startPressed = false;
      return;
    }
  }
  if (const DownloadManager* downloads = DownloadManager::Instance(); downloads && downloads->IsDownloading()) return;
  if (_levelPlayed && !_shopVisited) {
    Press(world, menu.ShopButton());
  } else if (_levelPlayed && !_inventoryVisited) {
    Press(world, menu.InventoryButton());
  } else if (!_startPressed) {
    _startPressed = Press(world, menu.StartButton());
  }
}

void ScriptedPlayer::PlayInventory(engine::World& world) {
  if (!_menuFinger.Ready(world) || _onScreen < InventoryLook) return;
  Press(world, _menuFinger.Find(world, LeaveOperation));
}

bool ScriptedPlayer::PlayLootPanel(engine::World& world, float deltaTime) {
  const UICollectectedItemsInfo* loot = world.FindObjectOfType<UICollectectedItemsInfo>();
  if (!loot) {
    _onLoot = 0.0f;
    return false;
  }
  _onLoot += deltaTime;
  if (_menuFinger.Ready(world) && _onLoot >= LootPatience) Press(world, _menuFinger.Find(world, LeaveOperation));
  return true;
}

std::string ScriptedPlayer::Summary() const {
  if (_shopVisits > 0) return "scripted player in the " + _shop.Summary();
  return "scripted player walked " + std::to_string(static_cast<int>(_walked)) + " m";
}

}  // namespace app
