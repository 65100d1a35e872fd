/*
 * Checks weapon pickups together with the on-screen countdown that goes with them. The fixture
 * writes a level with two pickups, a watch with a fill image and an icon, and a counter that the
 * watch's events call by name. A test loads the level, moves the player onto a pickup and steps
 * the world, then reads the weapon in hand, the fill, the icon and the event counts. Load has to
 * come first, since the helpers look everything up under the level it creates.
 */
#include <gtest/gtest.h>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "game/weapons/WeaponBonus.h"
#include "game/weapons/WeaponBonusWatch.h"
#include "tests/game/player/PlayerFixture.h"

using namespace engine;

namespace {

// Counts the calls the watch's authored events make.
class EventCounter : public Behaviour {
 public:
  // The names given here are the ones the level template uses under "operation", so a change must
  // be made in both places.
  static void Describe(TypeBuilder<EventCounter>& type) {
    type.Operation("Started", [](EventCounter& c) { ++c.started; }).Operation("Finished", [](EventCounter& c) {
      ++c.finished;
    });
  }
  int started = 0;
  int finished = 0;
};

// Two pickups lending the player a minigun for 10 s and a railgun for 4 s, and the countdown on
// screen: a radial fill and an icon that starts as the railgun's picture.
class WeaponBonusTest : public PlayerFixture {
 protected:
  // The lent weapons are inactive children of their pickups, and each pickup refers to its weapon
  // by id. The weapon files are written first because the level names them.
  WeaponBonusTest() {
    content.registry.Add<EventCounter>("EventCounter");
    WriteWeapon("mini", "Minigun", "Rifle", R"("_visionRadius": 15)");
    WriteWeapon("rail", "Railgun", "Rifle", R"("_visionRadius": 15)");
    content.Write("templates/bonuses.json", R"({ "name": "Level", "children": [
      { "id": "counter", "name": "Counter", "components": [ { "type": "EventCounter" } ] },
      { "id": "watch", "name": "Watch", "components": [ { "type": "WeaponBonusWatch", "Timer": "timer", "Icon": "icon",
          "MinigunIcon": "minigun", "RocketIcon": "rocket",
          "OnBonusStarted": [ { "target": "counter", "component": "EventCounter", "operation": "Started" } ],
          "OnBonusFinished": [ { "target": "counter", "component": "EventCounter", "operation": "Finished" } ] } ],
        "children": [
          { "id": "timer", "name": "Timer", "components": [ { "type": "Image", "_type": "Filled" } ] },
          { "id": "icon", "name": "Icon", "components": [ { "type": "Image", "_sprite": "railgun" } ] } ] },
      { "id": "mini_bonus", "name": "Minigun bonus", "position": [0, 0, 5], "components": [
          { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true },
          { "type": "WeaponBonus", "_weapon": "mini", "_time": 10 } ],
        "children": [ { "id": "mini", "name": "Minigun", "active": false,
          "components": [ { "type": "WeaponObject", "_data": "assets/weapons/mini.json" } ] } ] },
      { "id": "rail_bonus", "name": "Railgun bonus", "position": [0, 0, -5], "components": [
          { "type": "SphereCollider", "_radius": 0.6, "_isTrigger": true },
          { "type": "WeaponBonus", "_weapon": "rail", "_time": 4 } ],
        "children": [ { "id": "rail", "name": "Railgun", "active": false,
          "components": [ { "type": "WeaponObject", "_data": "assets/weapons/rail.json" } ] } ] } ] })");
  }

  void Load() {
    SpawnPlayer();
    const TemplateRef loaded = content.assets->LoadTemplate("templates/bonuses.json");
    ASSERT_TRUE(loaded);
    level = loaded.Instantiate(world());
    Step();
  }
  void WalkTo(const Vector3& position) {
    // The player is placed there at once, not walked. The three frames after it let the pickup
    // notice the player, and they already count toward the bonus time.
    player->transform().SetPosition(position);
    Step(3);
  }

  WeaponBonusWatch& Watch() const { return *level->transform().Find("Watch")->gameObject().GetComponent<WeaponBonusWatch>(); }
  const EventCounter& Counter() const { return *level->transform().Find("Counter")->gameObject().GetComponent<EventCounter>(); }
  float Fill() const { return Watch().Timer.Get()->FillAmount(); }
  const std::string& Icon() const { return Watch().Icon.Get()->Sprite(); }

  GameObject* level = nullptr;
};

TEST_F(WeaponBonusTest, APickupLendsItsWeaponForItsTimeWithACountdownThenTheHeldOneComesBack) {
  Load();
  WeaponObject& gun = Weapon("Gun");
  // The watch reports a finish once even with no bonus running, so the finished counts below start
  // from 1.
  EXPECT_EQ(Counter().finished, 1) << "the idle watch finishes once in its first frame";
  EXPECT_FALSE(Watch().Counting());

  WalkTo({0, 0, 5});
  WeaponObject* minigun = shooting->Weapon();
  ASSERT_NE(minigun, &gun);
  EXPECT_EQ(minigun->Data().Name(), UsableWeapon::Minigun);
  EXPECT_EQ(minigun->transform().Parent(), aim->WeaponHandler());
  EXPECT_FALSE(level->transform().Find("Minigun bonus")->gameObject().ActiveSelf()) << "spent";
  EXPECT_EQ(Counter().started, 1);
  EXPECT_EQ(Icon(), "minigun");
  EXPECT_NEAR(Fill(), 1.0f, 0.01f) << "full at pickup";

  // Takes off the three frames already spent in WalkTo, so that 5 of the 10 s have passed and the
  // fill is at one half.
  StepSeconds(5.0f - 3.0f / 60.0f);
  EXPECT_NEAR(Fill(), 0.5f, 0.01f) << "half after 5 s";
  EXPECT_EQ(Counter().finished, 1);
  StepSeconds(5.0f);
  EXPECT_EQ(Counter().finished, 2) << "on the frame the 10 s have passed";
  EXPECT_FALSE(Watch().Counting());
  EXPECT_EQ(Fill(), 0.0f);
  // The weapon is handed back a little after the countdown ends, so two more frames run before it
  // is checked.
  Step(2);
  EXPECT_EQ(shooting->Weapon(), &gun) << "the gun held before comes back";
  EXPECT_TRUE(gun.gameObject().ActiveSelf());
  EXPECT_FALSE(minigun->gameObject().ActiveSelf());

  // Leaves the place and enters it again, so that a pickup still at work would notice the player a
  // second time.
  WalkTo({0, 0, 0});
  WalkTo({0, 0, 5});
  EXPECT_EQ(Counter().started, 1) << "a pickup lends once";
}

TEST_F(WeaponBonusTest, ASecondBonusRestartsTheCountdownWithItsOwnTimeAndKeepsAnIconOfAnotherKind) {
  Load();
  WalkTo({0, 0, 5});
  // About 7 s of the minigun's time are left when the second pickup is taken.
  StepSeconds(3);
  WalkTo({0, 0, -5});
  EXPECT_EQ(Counter().started, 2);
  EXPECT_EQ(shooting->Weapon()->Data().Name(), UsableWeapon::Railgun);
  EXPECT_EQ(Icon(), "minigun") << "neither minigun nor rocket: the icon stays";
  // Three frames are 0.05 s, or 1.25 percent of 4 s, so the fill is near 0.988 and needs a wider
  // tolerance than the 10 s bonus.
  EXPECT_NEAR(Fill(), 1.0f, 0.02f) << "counting the railgun's 4 s from the start";
  StepSeconds(4.1f);
  // One finish comes from the idle watch and one from the railgun. The minigun's bonus, cut short,
  // adds none.
  EXPECT_EQ(Counter().finished, 2) << "4 s after the second pickup, not 10 after the first";
}

}  // namespace
