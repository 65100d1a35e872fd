// The player's setup in a level: the weapon changer, the camera's look-ahead and the menu pose.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/items/Inventory.h"
#include "game/player/PlayerVisionCamera.h"
#include "game/player/PlayerWeaponChanger.h"
#include "tests/game/player/PlayerFixture.h"
#include "tests/support/TempFolder.h"

using engine::Vector3;

namespace {

// With the game state loaded from an empty data folder of its own.
class PlayerSetupTest : public PlayerFixture {
 protected:
  // The game state is static and may be left over from another test, so it is dropped first. The
  // folder has to be set before Initialize, which would otherwise load from the usual data folder.
  PlayerSetupTest() {
    engine::DataFolder::SetPath(_data.Path());
    GameManager::Reset();
    GameManager::Initialize();
  }
  // The state goes while the data path still points at the temporary folder. The folder itself is
  // a member, so it outlives this body.
  ~PlayerSetupTest() override {
    GameManager::Reset();
    engine::DataFolder::ResetPath();
  }

  // A rig 10 m above and 6 m behind its target, with a 2 m look-ahead that settles fast.
  PlayerVisionCamera& SpawnRig() {
    // Zero damping with assistance on lets the tests compare rig positions exactly. The three
    // different values for assistance off make that setting recognisable, and show up any swapped
    // axes.
    engine::GameObject& rig = Spawn("templates/rig.json", R"({"name": "Rig", "rotation": [60, 0, 0], "components": [
      {"type": "Camera"},
      {"type": "CameraFollow", "_offset": [0, 10, -6]},
      {"type": "VirtualCamera"},
      {"type": "PlayerVisionCamera", "OffsetStreangth": 2, "NonCombatSpeed": 30, "CombatSpeed": 30,
       "DampingWithAssist": [0, 0, 0], "DampingWithouAssist": [0.3, 0.2, 0.1], "ApplyAfter": "Body"}]})");
    return *rig.GetComponent<PlayerVisionCamera>();
  }

  WeaponObject* Equipped() const { return shooting->Weapon(); }
  int ActiveWeapons() const {
    int active = 0;
    // Each truth value adds 0 or 1.
    for (const char* name : {"Gun", "Bat", "Eye", "Far"}) active += Weapon(name).gameObject().ActiveSelf();
    return active;
  }

 private:
  engine::testing::TempFolder _data;
};

TEST_F(PlayerSetupTest, TheLookAheadIsHalfFullOrTwiceTheStrengthByTheTargetsDistance) {
  SpawnPlayer();
  aim->SetEnabled(false);  // the test sets the targets; the player keeps facing +z
  PlayerVisionCamera& vision = SpawnRig();
  engine::Transform& rig = vision.transform();
  EntityBehaviour& target = MakeActor("target", {0, 0, 0});
  struct Case {
    Vector3 targetAt;  // none when below the floor
    float shift;
    const char* what;
  };
  // With a strength of 2 the shifts are 2 times 1 without a target, 2 times 0.5 at distance 0, and
  // 2 times 2 from 6.5 m on. The row at {3, 0, 12} also shows that the shift follows the player's
  // facing, not the direction to the target, since its x stays 0.
  const Case cases[] = {
      {{0, -10, 0}, 2, "no target: the strength"},
      {{0, 0, 0}, 1, "a target right at the player: half"},
      {{0, 0, 6.5f}, 4, "at MaxDistance: twice"},
      {{3, 0, 12}, 4, "beyond: still twice"},
      {{0, -10, 0}, 2, "the target gone: the strength again"},
  };
  for (const Case& c : cases) {
    target.transform().SetPosition(c.targetAt);
    if (c.targetAt.y < 0) {
      player->ResetTarget();
    } else {
      player->SetTarget(&target);
    }
    // The offset moves towards its goal over several frames, so each case gets time to settle
    // before the exact comparison.
    StepSeconds(2);
    EXPECT_NEAR(engine::Distance(vision.LastOffset(), {0, 0, c.shift}), 0.0f, 1e-3f) << c.what;
    EXPECT_NEAR(engine::Distance(rig.Position(), {0, 10, -6 + c.shift}), 0.0f, 1e-3f) << c.what;
  }
  // The rig's template names no target, so the link can only have been made at run time.
  EXPECT_EQ(vision.Camera()->Follow()->Target(), &player->transform()) << "the rig found its player";
}

TEST_F(PlayerSetupTest, TheLookAheadNeverPushesTheCharacterOffTheScreen) {
  SpawnPlayer();
  aim->SetEnabled(false);
  player->transform().SetRotation(engine::Euler(0, 90, 0));  // facing +x, across the portrait screen
  PlayerVisionCamera& vision = SpawnRig();
  player->SetTarget(&MakeActor("target", {12, 0, 0}));
  StepSeconds(2);
  // The target is 12 m away, beyond the distance for the full shift, so the tracked offset is 2
  // times 2 along +x. It keeps the wanted value even where the rig applies less.
  EXPECT_NEAR(vision.LastOffset().x, 4.0f, 1e-3f) << "the look-ahead wants twice the strength";
  const engine::Camera& lens = *vision.GetComponent<engine::Camera>();
  // Viewport x runs from 0 at the left edge to 1 at the right. As the rig moves towards +x the
  // character drifts left, so the left margin is the one to check.
  const Vector3 seen = lens.WorldToViewportPoint(player->transform().Position());
  EXPECT_GT(seen.x, 0.1f) << "but the character stays on the screen";
  EXPECT_LT(vision.transform().Position().x, 4.0f);
}

TEST_F(PlayerSetupTest, WithViewAssistanceOffTheShiftIsTrackedButNotApplied) {
  GameManager::UserDataManager()->UseViewAssitance = false;
  SpawnPlayer();
  PlayerVisionCamera& vision = SpawnRig();
  StepSeconds(2);
  // Without a target the offset is the plain strength of 2 along the player's facing. It is
  // tracked here although the rig stays at its unshifted -6.
  EXPECT_TRUE(engine::Approximately(vision.LastOffset(), {0, 0, 2}));
  EXPECT_TRUE(engine::Approximately(vision.transform().Position(), {0, 10, -6}));
  EXPECT_EQ(vision.Camera()->Follow()->Damping(), Vector3(0.3f, 0.2f, 0.1f));

  GameManager::UserDataManager()->UseViewAssitance = true;
  Step();
  EXPECT_EQ(vision.Camera()->Follow()->Damping(), Vector3(0.0f));
  // One frame is enough because the offset had already settled while it was not applied and the
  // damping is now zero: -6 + 2 = -4.
  EXPECT_TRUE(engine::Approximately(vision.transform().Position(), {0, 10, -4}));

  GameManager::Reset();
  const Vector3 before = vision.LastOffset();
  // Turning the player would swing the offset from +z to +x if it were still being updated, so an
  // unchanged value shows that the update has stopped.
  player->transform().SetRotation(engine::Euler(0, 90, 0));
  StepSeconds(1);
  EXPECT_EQ(vision.LastOffset(), before) << "nothing while the game state is not loaded";
  EXPECT_TRUE(engine::Approximately(vision.transform().Position(), {0, 10, -6}));
}

TEST_F(PlayerSetupTest, TheChangerEquipsTheInventorysChoiceAndSwitchesTheOtherWeaponsOff) {
  // Set before the player is spawned, because SpawnPlayer runs the first frame and the changer
  // reads the choice by then.
  GameManager::Inventory()->EquipedWeapon = UsableWeapon::Bat;
  SpawnPlayer();
  EXPECT_EQ(Equipped(), &Weapon("Bat"));
  EXPECT_EQ(Weapon("Bat").Owner(), player);
  EXPECT_EQ(ActiveWeapons(), 1);
  EXPECT_TRUE(Weapon("Bat").gameObject().ActiveSelf());
  // Only one frame has passed since the equip, far less than the bat's 0.5 s between attacks.
  EXPECT_FALSE(shooting->CanShoot()) << "the equip starts the fire delay";
  EXPECT_EQ(animator->GetFloat("WeaponType"), 2.0f);
  EXPECT_TRUE(animator->GetBool("IsMelee"));
}

TEST_F(PlayerSetupTest, AnAuthoredWeaponOverridesTheInventorysChoice) {
  // The inventory asks for the bat so that the far weapon can come only from the override: neither
  // this choice nor the default rifle would pass.
  GameManager::Inventory()->EquipedWeapon = UsableWeapon::Bat;
  // The object's id prefixes the ids inside its template, so the weapon is "p/far" when referred
  // to from the scene.
  content.Write("scenes/armed.json", R"({"objects": [{"id": "p", "template": "templates/player.json",
    "overrides": {"hand/PlayerWeaponChanger._weapon": "p/far"}}]})");
  engine::ContentErrors errors;
  const auto scene = content.assets->PrepareScene("scenes/armed.json", errors);
  ASSERT_TRUE(errors.Empty()) << errors.All().front().ToString();
  std::vector<engine::GameObject*> created;
  scene->Build(world(), nullptr, std::nullopt, created);
  // SpawnPlayer is not used here, so the pointers behind Weapon and Equipped are set by hand. The
  // fixture's aim and animator stay null in this test.
  player = created.front()->GetComponent<PlayerBehaviour>();
  shooting = player->Aim()->Shootig();
  Step();
  EXPECT_EQ(Equipped(), &Weapon("Far"));
  EXPECT_EQ(ActiveWeapons(), 1);
}

TEST_F(PlayerSetupTest, TwoObjectsOfOneWeaponKindAreAContentErrorTheFirstIsKeptAndTheSecondPutAway) {
  // Starts before the spawn so that a message logged during the build or the first frame is
  // caught.
  engine::LogCapture log;
  engine::GameObject& hand = Spawn("templates/hand.json", R"({"id": "hand", "name": "Hand", "components": [
      {"type": "ShootingBehaviour"}, {"type": "EntityStats"}, {"type": "PlayerBehaviour"},
      {"type": "PlayerWeaponChanger", "_weapons": ["first", "second"]}], "children": [
      {"id": "first", "name": "First", "components": [{"type": "WeaponObject", "_data": "assets/weapons/gun.json"}]},
      {"id": "second", "name": "Second", "components": [{"type": "WeaponObject", "_data": "assets/weapons/gun.json"}]}]})");
  Step();
  EXPECT_TRUE(log.Contains("'Second' and 'First' are both Rifle"));
  EXPECT_EQ(hand.GetComponent<ShootingBehaviour>()->Weapon()->gameObject().Name(), "First");
  EXPECT_TRUE(hand.transform().Find("First")->gameObject().ActiveSelf());
  // The second object loses its slot to the first, yet it still has to be switched off, or two
  // weapons would show in the hand.
  EXPECT_FALSE(hand.transform().Find("Second")->gameObject().ActiveSelf()) << "the second is put away too";
}

TEST_F(PlayerSetupTest, TheMenuFigureTakesItsWeaponsPose) {
  engine::GameObject& figure = Spawn("templates/figure.json", R"({"id": "figure", "name": "Figure", "components": [
      {"type": "ShootingBehaviour", "_weapon": "bat"},
      {"type": "PlayerMainMenuBehaviour", "_animator": "body", "_shooting": "figure"}], "children": [
      {"id": "body", "name": "Body", "components": [{"type": "Animator", "_controller": "assets/animators/player.json"}]},
      {"id": "bat", "name": "Bat", "components": [{"type": "WeaponObject", "_data": "assets/weapons/bat.json"}]}]})");
  engine::Animator& pose = *figure.GetComponentInChildren<engine::Animator>();
  // Zero before the first frame shows that the 2 below is set by that frame and is not the
  // controller's starting value. The bat gives the same 2 on the player in play.
  EXPECT_EQ(pose.GetFloat("WeaponType"), 0.0f);
  Step();
  EXPECT_EQ(pose.GetFloat("WeaponType"), 2.0f);
}

}  // namespace
