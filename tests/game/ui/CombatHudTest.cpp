// The fight's read-outs: damage numbers, an enemy's health bar, the edge trackers and the goal
// pointer, over the shipped player and mother under the level camera on a phone-sized screen.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/ObjectTree.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameTypes.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/MomBehaviour.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/level/FinishTrigger.h"
#include "game/player/PlayerAimBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/DamageNumbersInfo.h"
#include "game/ui/DamageNumbersManager.h"
#include "game/ui/HealthVizualizer.h"
#include "game/ui/UIPointer.h"
#include "game/ui/UITracker.h"
#include "game/ui/WorldSpaceHealthBar.h"
#include "tests/game/GameStateTest.h"
#include "tests/support/GameContentFixture.h"

namespace {

using engine::Vector3;

// The tracker test turns pixel distances into fractions of this size, so its expected anchors
// change with it.
constexpr int Width = 540;
constexpr int Height = 960;

// Each test gets its own newly built fight and finds the objects by name; the ids in the JSON only
// tie component references together.
class CombatHudTest : public GameStateTest {
 protected:
  // The screen size is set and the files are written before the scene is prepared. With the camera
  // 14 up, 8 back and tilted 60 degrees down, its view centre meets the ground at z = 14 / tan 60
  // - 8, about 0.08, so it looks almost straight at the origin. The cork and the finish begin
  // inactive, so tests that need them have to search inactive objects too.
  CombatHudTest() {
    content.LinkShipped("templates");
    content.LinkShipped("assets");
    engine::Screen::Of(content.world.world()).SetSize(Width, Height);
    // Text sizes from 40 to 80 are spread over damage from 10 to 110; the expected sizes in the
    // damage number test follow from these two ranges.
    content.Write("hud/number.json", R"({"name": "Number", "components": [
      {"type": "Canvas", "_renderMode": "WorldSpace"}, {"type": "RectTransform"},
      {"type": "Text", "_fontSize": 10}, {"type": "DamageNumbersInfo", "_text": "number", "_textSize": [40, 80],
       "_damageRange": [10, 110]}], "id": "number"})");
    content.Write("scenes/fight.json", R"({"objects": [
      {"name": "Pooler", "components": [{"type": "ObjectPooler"}]},
      {"name": "Numbers", "components": [{"type": "DamageNumbersManager", "_numberTemplate": "hud/number.json"}]},
      {"name": "Camera", "tag": "MainCamera", "position": [0, 14, -8], "rotation": [60, 0, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Player", "template": "templates/player.json"},
      {"id": "mom", "name": "Mother", "template": "templates/enemies/mom.json", "position": [0, 0, 6]},
      {"name": "Cork", "template": "templates/enemies/cork.json", "position": [0, 0, 60], "active": false},
      {"id": "finish", "name": "Finish", "active": false, "position": [20, 0, 40], "components": [{"type": "FinishTrigger"}]},
      {"id": "bar_root", "name": "Bar", "position": [0, 3, 6], "scale": [0.01, 0.01, 0.01],
       "components": [{"type": "Canvas", "_renderMode": "WorldSpace"}, {"type": "RectTransform"},
         {"type": "WorldSpaceHealthBar", "_entity": "mom", "_bar": "bar", "_healthBar": "bar", "_hideDeley": 2}],
       "children": [{"id": "bar", "name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Wounds", "components": [{"type": "HealthVizualizer", "_step1": "light", "_step2": "heavy"}], "children": [
        {"id": "light", "name": "Light", "components": [{"type": "Animator"}]},
        {"id": "heavy", "name": "Heavy", "components": [{"type": "Animator"}]}]},
      {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
        {"id": "tracker", "name": "Tracker", "components": [{"type": "RectTransform"},
          {"type": "UITracker", "_pointer": "arrow", "_iconImage": "icon", "_momSprite": "mom", "_corkSprite": "cork",
           "_alphaImage": "alpha", "_topClearance": 0.2}],
         "children": [{"id": "arrow", "name": "Arrow", "components": [{"type": "RectTransform"}, {"type": "Image"}],
           "children": [{"id": "icon", "name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]},
        {"id": "goal", "name": "Goal", "components": [{"type": "RectTransform"}, {"type": "UIPointer", "_pointer": "goal_arrow"}],
         "children": [{"id": "goal_arrow", "name": "Goal arrow", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}
      ]}
    ]})");
    engine::ContentErrors errors;
    auto scene = content.assets->PrepareScene("scenes/fight.json", errors);
    // An ASSERT can't be used in a constructor, so a failure is only recorded here and the null
    // check below keeps the build from using a missing scene.
    EXPECT_TRUE(errors.Empty()) << errors.ToString();
    std::vector<engine::GameObject*> created;
    if (scene) scene->Build(content.world.world(), nullptr, std::nullopt, created);
    // The test deals every hit itself.
    content.Get<PlayerAimBehaviour>("Player").SetEnabled(false);
    content.world.Step();
  }

  EntityStats& Mother() { return *content.Get<MomBehaviour>("Mother").Stats(); }
  // The attack carries a null second argument, so a hit depends only on its damage and critical
  // flag.
  void Hit(EntityStats& stats, float damage, bool critical = false) { stats.TakeDamage(AttackInfo(damage, nullptr, critical)); }

  // Initialised before the constructor body runs, with the game's types registered, so the JSON
  // may name them as components.
  engine::testing::GameContentFixture content{RegisterGameTypes};
};

// Covers the text, colour and size of a number, then the reuse of the pool, then the player's
// switch for turning numbers off.
TEST_F(CombatHudTest, DamageNumbersComeFromAPoolOfThirtyInWhiteOrGoldSizedByTheDamage) {
  DamageNumbersManager& manager = *DamageNumbersManager::Instance();
  struct Case {
    int damage;
    bool critical;
    const char* text;
    engine::Color color;
    int size;
  };
  // Size grows in a straight line: 60 damage is halfway from 10 to 110, so it gives 40 + 0.5 * 40
  // = 60. Damage of 500 is past the range and stays at 80. A critical hit ignores the scale, which
  // would give about 51 for 37 damage, and takes the largest size with a word in place of the
  // number.
  const Case cases[] = {
      {10, false, "10", engine::Colors::White, 40},
      {60, false, "60", engine::Colors::White, 60},
      {500, false, "500", engine::Colors::White, 80},
      {37, true, "CRIT", DamageNumbersInfo::CritColor, 80},
  };
  for (const Case& c : cases) {
    DamageNumbersInfo* number = manager.SpawnNumber(Vector3(0.0f), engine::QuaternionIdentity);
    ASSERT_NE(number, nullptr);
    number->SetText(c.damage, c.critical);
    const engine::Text& text = *number->GetComponent<engine::Text>();
    EXPECT_EQ(text.Value(), c.text);
    EXPECT_EQ(text.GetColor(), c.color) << c.text;
    EXPECT_EQ(text.FontSize(), c.size) << c.text;
  }

  std::set<DamageNumbersInfo*> distinct;
  std::vector<DamageNumbersInfo*> order;
  // One spawn more than the pool holds. The four numbers spawned above came from the same pool, so
  // this run starts partway round it, which doesn't matter as long as numbers are reused in turn.
  for (int i = 0; i < DamageNumbersManager::NumbersCount + 1; ++i) {
    order.push_back(manager.SpawnNumber(Vector3(0.0f), engine::QuaternionIdentity));
    distinct.insert(order.back());
  }
  EXPECT_EQ(distinct.size(), 30u) << "thirty numbers, made once";
  // With 31 entries, size() - 31 is index 0, so the last spawn must be the same object as the
  // first one of this run.
  EXPECT_EQ(order.back(), order[order.size() - 31]) << "the 31st reuses the oldest";

  GameManager::Initialize();
  GameManager::UserDataManager()->UseDamageNumbers = false;
  // Null is a normal answer when numbers are switched off, so code that spawns one has to check
  // before using it.
  EXPECT_EQ(manager.SpawnNumber(Vector3(0.0f), engine::QuaternionIdentity), nullptr) << "the player switched them off";
}

TEST_F(CombatHudTest, AnEnemysBarShowsAtEachHitAndHidesTheDelayAfterTheLast) {
  const WorldSpaceHealthBar& bar = content.Get<WorldSpaceHealthBar>("Bar");
  EXPECT_FALSE(bar.BarShown()) << "hidden until the first change";
  Hit(Mother(), 10);
  EXPECT_TRUE(bar.BarShown());
  content.world.StepSeconds(0.3f);
  Hit(Mother(), 10);
  // The time is now 2.2 s after the first hit, past the 2 s delay set in the scene. A delay that
  // didn't restart at the second hit would have hidden the bar already.
  content.world.StepSeconds(1.9f);
  EXPECT_TRUE(bar.BarShown()) << "2.2 s after the first hit, 1.9 s after the second";
  // This makes 2.1 s since the second hit, just over the delay.
  content.world.StepSeconds(0.2f);
  EXPECT_FALSE(bar.BarShown()) << "2 s after the second";
}

TEST_F(CombatHudTest, ATrackerSitsAtTheEdgeItsTargetIsBeyondAndBelowTheHudAtTheTop) {
  UITracker& tracker = content.Get<UITracker>("Tracker");
  MomBehaviour& mom = content.Get<MomBehaviour>("Mother");
  tracker.SetTarget(&mom);
  EXPECT_FALSE(tracker.IsDeafultTracker()) << "the mother has her own icon";

  // A negative y means that the height is not checked. That is used for the target on the right,
  // where only the edge and the angle are compared.
  struct Case {
    Vector3 at;
    float x, y;  // expected anchor, viewport fractions
    float angle;
    const char* what;
  };
  // The margin of 50 pixels is about 0.093 of the width and 0.052 of the height, so the right edge
  // gives x = 0.907. At the top, the clearance of 0.2 comes off first: 0.8 - 0.052 = 0.748.
  const float inX = 50.0f / Width;
  const float inY = 50.0f / Height;
  const Case cases[] = {
      {{0, 0, -40}, 0.5f, inY, -90.0f, "behind the camera: mirrored back to the bottom edge"},
      {{40, 0, 6}, 1.0f - inX, -1.0f, 8.53f, "far right: at the right edge, 50 px in"},
      {{0, 0, 300}, 0.5f, 0.8f - inY, 90.0f, "far ahead: below the top fifth the HUD keeps, 50 px under it"},
  };
  for (const Case& c : cases) {
    mom.TeleportTo(c.at);
    // The arrow is placed during a frame, so the world has to step after the mother moves and
    // before anything is read.
    content.world.Step();
    ASSERT_TRUE(tracker.ArrowShown()) << c.what;
    const engine::RectTransform& arrow = content.Get<engine::RectTransform>("Arrow");
    EXPECT_NEAR(arrow.AnchorMin().x, c.x, 1e-3f) << c.what;
    if (c.y >= 0.0f) {
      EXPECT_NEAR(arrow.AnchorMin().y, c.y, 1e-3f) << c.what;
    }
    // Euler angles are read back from 0 to 360, so an expected -90 is compared as 270.
    EXPECT_NEAR(arrow.transform().LocalEulerAngles().z, c.angle < 0 ? c.angle + 360.0f : c.angle, 0.05f) << c.what;
  }
  // Her starting place, which the camera sees. The arrow was shown just before, so this checks
  // that it goes away again.
  mom.TeleportTo({0, 0, 6});
  content.world.Step();
  EXPECT_FALSE(tracker.ArrowShown()) << "on screen the arrow hides";
}

TEST_F(CombatHudTest, TheMotherAndTheCorkHaveTheirOwnTrackerIconsAndOtherTargetsTheDefault) {
  UITracker& tracker = content.Get<UITracker>("Tracker");
  // The cork is inactive in this scene, so it is looked up with inactive objects included. The
  // last row passes null on purpose: a tracker without a target falls back to the default icon.
  const struct {
    EntityBehaviour* target;
    bool ownIcon;
    const char* what;
  } cases[] = {
      {&content.Get<MomBehaviour>("Mother"), true, "the mother"},
      {content.world->FindObjectOfType<CorkBehaviour>(true), true, "the cork"},
      {PlayerBehaviour::Instance(), false, "any other actor"},
      {nullptr, false, "none"},
  };
  for (const auto& c : cases) {
    // Only the rows with their own icon need a real object. Without this check, a failed search
    // for the cork would look like a wrong icon.
    if (c.ownIcon) {
      ASSERT_NE(c.target, nullptr) << c.what;
    }
    tracker.SetTarget(c.target);
    EXPECT_EQ(tracker.IsDeafultTracker(), !c.ownIcon) << c.what;
  }
}

TEST_F(CombatHudTest, TheGoalPointerPointsAtTheMotherThenSwitchesToTheFinish) {
  const UIPointer& pointer = content.Get<UIPointer>("Goal");
  EXPECT_EQ(pointer.Target(), &content.Get<MomBehaviour>("Mother").transform());
  // A million damage is meant to kill the mother in one hit, whatever health her template gives
  // her.
  Hit(Mother(), 1e6f);
  FinishTrigger* finish = content.world->FindObjectOfType<FinishTrigger>(true);
  ASSERT_NE(finish, nullptr);
  // The test activates the finish itself; the pointer changes target in the step that follows.
  finish->gameObject().SetActive(true);
  content.world.Step();
  EXPECT_EQ(pointer.Target(), &finish->transform());
  EXPECT_TRUE(pointer.ArrowShown()) << "the finish is off screen";
}

TEST_F(CombatHudTest, TheWoundOverlayGoesLightHeavyThenBackThroughLightToFullHealth) {
  EntityStats& player = *PlayerBehaviour::Instance()->Stats();
  // With a maximum of 3, each hit or heal of 1 moves health by one step: 3, 2, 1, 2, 3. The light
  // overlay belongs to 2, the heavy one to 1, and none to full health.
  player.SetMaxHealth(3);
  player.ResetHealth();
  HealthVizualizer& wounds = content.Get<HealthVizualizer>("Wounds");
  const engine::Animator* light = &content.Get<engine::Animator>("Light");
  const engine::Animator* heavy = &content.Get<engine::Animator>("Heavy");
  int hits = 0;
  int full = 0;
  // The listeners are added after the health is refilled, so that setup can't add to either count.
  wounds.OnHitted.Add([&] { ++hits; });
  wounds.OnFullHP.Add([&] { ++full; });
  struct Step {
    float change;  // a hit when positive, a heal when negative
    const engine::Animator* overlay;
    int fullHealth;
  };
  const Step steps[] = {{1, light, 0}, {1, heavy, 0}, {-1, light, 0}, {-1, nullptr, 1}};
  for (const Step& step : steps) {
    if (step.change > 0) Hit(player, step.change);
    else player.Heal(-step.change);
    // Compares which animator is current, by address; null means that no overlay is showing.
    EXPECT_EQ(wounds.Current(), step.overlay) << "at health " << player.CurrentHealth();
    EXPECT_EQ(full, step.fullHealth) << "at health " << player.CurrentHealth();
  }
  // Four changes but two hits: healing must not raise the hit event, even when it brings back the
  // light overlay.
  EXPECT_EQ(hits, 2);
}

}  // namespace
