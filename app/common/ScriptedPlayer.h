#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/common/AdPolicy.h"
#include "app/common/ButtonPresser.h"
#include "app/common/PlayerDriver.h"
#include "app/common/ShopPolicy.h"
#include "app/common/StartControlHolder.h"
#include "app/common/TouchJoystick.h"
#include "engine/math/Vector.h"
#include "engine/navigation/NavMeshPath.h"

class ChestBehaviour;
class ConsumableItem;
class EnemyBehaviour;
class FinishTrigger;
class LevelManager;
class LoadingMenu;
class MomBehaviour;

namespace app {

// A careful player who knows the way: it keeps one finger on the joystick and walks the character
// along navigation paths toward the level's goal (the nearest living mother, else the finish),
// leaving the aiming and shooting to the character. In a quiet moment it turns aside for a chest
// within LootDetour, stands by while the character breaks it (a chest the character will not turn
// to, for enemies in its sight, it tries again later, up to ChestTries times), and picks up what
// lies loose nearby. Once hurt it backs away from any enemy that comes within biting distance, and
// near a mother it stops and shoots rather than walk into her brood. A level's run it begins by holding the start control; after a victory it leaves the loot
// panel for the menu once the ad policy has had its chance to double the loot.
//
// In the main menu it presses START, once a visit, and answers the download panel (once a visit)
// when the level's content is missing; after a level it first visits the shop, where it follows
// its shop policy, and the inventory. It answers rewarded-ad offers (the revival after death, the
// doubling of the loot) by its ad policy.
class ScriptedPlayer final : public PlayerDriver {
 public:
  static constexpr float ReplanInterval = 0.5f;   // s of real time
  static constexpr float CornerReached = 0.6f;    // m across the ground
  static constexpr float MotherStandOff = 9.0f;   // m from a mother at which it stops walking
  static constexpr float DangerRadius = 3.5f;     // m: an enemy this near is backed away from
  static constexpr float RetreatBelowHealth = 0.5f;  // of full health: from here on it backs away
  static constexpr float RetreatLength = 4.0f;    // m: how far ahead a retreat is planned
  static constexpr float LootDetour = 8.0f;       // m: a chest or pickup this near is worth the way
  static constexpr float LootInPeace = 10.0f;     // m: no detour for loot while an enemy is this near
  static constexpr float ChestReach = 3.0f;       // m: near enough for the character to break a chest
  static constexpr float ChestPatience = 12.0f;   // s toward and beside a chest before it is set aside
  static constexpr float ChestRetry = 20.0f;      // s a chest set aside waits before it is tried again
  static constexpr int ChestTries = 3;            // detours for a chest before it is given up for good
  static constexpr float LootPatience = 3.0f;     // s on the loot panel before it leaves for the menu
  static constexpr float InventoryLook = 0.5f;    // s it looks at the inventory before going back
  static constexpr int MenuFingerId = 9;
  static constexpr int StartFingerId = 5;

  explicit ScriptedPlayer(AdPolicy ads = AdPolicy()) : _ads(ads) {}

  void BeforeFrame(engine::World& world, float deltaTime) override;
  bool SteersPointer() const override { return true; }
  std::string Summary() const override;

 private:
  struct Goal {
    engine::Vector3 position;
    bool isMother = false;
  };
  struct SetAsideChest {
    const ChestBehaviour* chest;
    float until;  // s of the level's visit
    int tries;
  };

  // The kinds of screen it plays differently; a new one begins a visit.
  enum class Screen { Other, Menu, Shop, Inventory, Level };

  Screen ScreenOf(engine::World& world, const LevelManager* level) const;
  void EnterScreen(Screen screen);
  void PlayMenu(engine::World& world, const LoadingMenu& menu);
  void PlayInventory(engine::World& world);
  // After a victory: true while the loot panel is up, which it leaves after LootPatience.
  bool PlayLootPanel(engine::World& world, float deltaTime);
  bool Press(engine::World& world, const engine::Button* button);
  std::optional<Goal> FindGoal(engine::World& world, const engine::Vector3& from);
  // The nearest living enemy within `radius`.
  std::optional<engine::Vector3> NearestEnemy(engine::World& world, const engine::Vector3& from, float radius);
  // Where a detour for loot leads, if there is loot near: the nearest pickup lying free, else the
  // nearest unbroken chest not set aside (none: beside it, the character is breaking it).
  std::optional<engine::Vector3> LootDetourTarget(engine::World& world, const engine::Vector3& from, float deltaTime,
                                                  bool& standBy);
  SetAsideChest* FindSetAside(const ChestBehaviour* chest);
  // The horizontal direction to walk this frame toward `goal` along the navigation mesh (straight
  // without one), zero when there is nowhere to go.
  engine::Vector3 WalkDirection(engine::World& world, const engine::Vector3& from, const engine::Vector3& goal,
                                float deltaTime);

  TouchJoystick _joystick;
  // The world's lookups by type, inactive objects' included, kept between frames so that looking
  // round the scene does not allocate.
  std::vector<MomBehaviour*> _mothers;
  std::vector<FinishTrigger*> _finishes;
  std::vector<EnemyBehaviour*> _enemies;
  std::vector<ConsumableItem*> _pickups;
  std::vector<ChestBehaviour*> _chests;
  std::vector<SetAsideChest> _setAside;  // chests tried for ChestPatience in vain
  const ChestBehaviour* _tryingFor = nullptr;  // the chest of the detour
  float _triedFor = 0.0f;  // s of the detour to _tryingFor
  engine::NavMeshPath _path;
  float _sinceReplan = ReplanInterval;
  engine::Vector3 _plannedGoal{0.0f};
  float _walked = 0.0f;  // m, for the report
  std::optional<engine::Vector3> _lastPosition;
  ShopPolicy _shop;  // of the current visit of the shop
  int _shopVisits = 0;
  AdPolicy _ads;
  StartControlHolder _start{StartFingerId};
  ButtonPresser _menuFinger{MenuFingerId};
  Screen _screen = Screen::Other;
  float _onScreen = 0.0f;  // s of the current visit
  float _onLoot = 0.0f;    // s the loot panel has been up
  // Since the last level: the menu sends it to the shop and the inventory once before the next.
  bool _levelPlayed = false;
  bool _shopVisited = false;
  bool _inventoryVisited = false;
  // In this visit of the menu: a start that failed is not retried, a download is answered once.
  bool _startPressed = false;
  bool _downloadAnswered = false;
};

}  // namespace app
