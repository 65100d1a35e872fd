/*
 * Checks what makes each kind of level trigger fire, how often, and whom it tells. The scenes are
 * JSON text whose authored events mostly call a CallCounter, so a firing can be followed through
 * the event to a number; listeners added in code count into captured variables instead. Actors are
 * moved by setting their position, and a trigger can react only in the steps after that, so moves
 * are followed by steps before anything is checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/level/EnableObjectsTrigger.h"
#include "game/level/FinishTrigger.h"
#include "game/level/PlayerTrigger.h"
#include "game/level/SphereTrigger.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

constexpr const char* Counter = R"({ "id": "counter", "name": "Counter", "components": [ { "type": "CallCounter" } ] })";
// The target is an object id and the operation a name, both given as text, so this belongs in a
// scene that also holds the Counter object above.
constexpr const char* CountCall = R"([ { "target": "counter", "component": "CallCounter", "operation": "Count" } ])";

// Places an actor and lets physics see it (a few fixed steps).
void MoveTo(LevelScene& level, const std::string& name, const Vector3& position) {
  level.Named(name).transform().SetPosition(position);
  level.Step(3);
}

TEST(PlayerTriggerTest, OnlyThePlayerFiresItAndANewInterractOnceReArmsIt) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + "," + Counter + R"(,
    { "name": "Ally", "layer": "Ally", "position": [-10, 0, 0], "components": [
      { "type": "CharacterController", "_radius": 0.4, "_height": 1.8, "_center": [0, 0.9, 0] } ] },
    { "name": "Gate", "position": [0, 0, 10], "components": [
      { "type": "BoxCollider", "_size": [3, 4, 3], "_center": [0, 2, 0], "_isTrigger": true },
      { "type": "PlayerTrigger", "_interractOnce": true, "OnTriggered": )" + CountCall + " } ] }");
  auto& trigger = level.Get<PlayerTrigger>("Gate");
  int actions = 0;
  // Comparing the counter with actions inside the listener shows the order of the two, which
  // totals read afterwards could not.
  trigger.OnTriggeredAction.Add([&] {
    EXPECT_EQ(level.Get<CallCounter>("Counter").calls, actions + 1) << "the authored event comes first";
    ++actions;
  });
  level.Step();

  MoveTo(level, "Ally", {0, 0, 10});
  EXPECT_EQ(actions, 0) << "an ally on the same layer is not the player";
  MoveTo(level, "Player", {0, 0, 10});
  EXPECT_EQ(actions, 1);
  MoveTo(level, "Player", {0, 0, 0});
  MoveTo(level, "Player", {0, 0, 10});
  EXPECT_EQ(actions, 1) << "fires once";

  // The trigger has fired and InterractOnce is already true, so this is no change. The switch to
  // false below is what brings the trigger back to life.
  trigger.SetInterractOnce(true);
  MoveTo(level, "Player", {0, 0, 0});
  MoveTo(level, "Player", {0, 0, 10});
  EXPECT_EQ(actions, 1) << "the same value re-arms nothing";
  trigger.SetInterractOnce(false);
  // Each visit leaves first and then enters, because the player still stands in the gate. Two
  // visits take the total from 1 to 3.
  for (int visit = 0; visit < 2; ++visit) {
    MoveTo(level, "Player", {0, 0, 0});
    MoveTo(level, "Player", {0, 0, 10});
  }
  EXPECT_EQ(actions, 3) << "without InterractOnce, every entry fires";
  EXPECT_EQ(level.Get<CallCounter>("Counter").calls, 3);
}

TEST(SphereTriggerTest, FiresOncePerVisitAcrossTheGround) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + "," + Counter + R"(,
    { "name": "Spot", "position": [10, 0, 0], "components": [
      { "type": "SphereTrigger", "Radius": 2, "OnTriggered": )" + CountCall + " } ] }");
  const int& calls = level.Get<CallCounter>("Counter").calls;
  Transform& player = level.Named("Player").transform();
  level.Step();
  // The spot is at x = 10, so this is 2.1 m away, just outside the radius of 2.
  player.SetPosition({7.9f, 0, 0});
  level.Step();
  EXPECT_EQ(calls, 0);
  // Across the ground the offset is 1.5 by 1, about 1.8 m. Staying for ten frames must still give
  // one call.
  player.SetPosition({8.5f, 30, 1});  // far above, but within 2 m across the ground
  level.Step(10);
  EXPECT_EQ(calls, 1);
  // At 3 m the visit ends; the next position is exactly 2 m from the spot.
  player.SetPosition({13, 0, 0});
  level.Step();
  player.SetPosition({10, 0, 2});
  level.Step();
  EXPECT_EQ(calls, 2) << "leaving re-arms it; the edge counts as inside";
}

TEST(FinishTriggerTest, TellsItsCodeListenersThroughItsAuthoredEvent) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + R"(,
    { "id": "finish", "name": "Finish", "position": [0, 0, 30], "components": [
      { "type": "FinishTrigger", "Radius": 3,
        "OnTriggered": [ { "target": "finish", "component": "FinishTrigger", "operation": "TriggerFinish" } ] } ] })");
  int finishes = 0;
  // Listeners added in code are reached by a detour: entering the radius raises the authored
  // event, the event calls TriggerFinish on the same object, and that call tells them.
  level.Get<FinishTrigger>("Finish").OnTriggeredAction.Add([&] { ++finishes; });
  level.Step();
  EXPECT_EQ(finishes, 0);
  // The distance to the finish is the root of 1 + 4, about 2.24 m, within the radius of 3. Five
  // frames inside still give one finish.
  level.Named("Player").transform().SetPosition({1, 0, 28});
  level.Step(5);
  EXPECT_EQ(finishes, 1);
}

TEST(EnableObjectsTriggerTest, HoldsItsObjectsOffUntilThePlayerStepsInThenSwitchesItselfOff) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + R"(,
    { "id": "wave", "name": "Wave", "position": [0, 0, 40], "children": [ { "name": "Wave mob" } ] },
    { "id": "finish", "name": "Hidden finish" },
    { "name": "Reveal", "position": [0, 0, 20], "components": [
      { "type": "BoxCollider", "_size": [4, 4, 4], "_isTrigger": true },
      { "type": "EnableObjectsTrigger", "_objectsToEnable": [ "wave", "finish" ] } ] })");
  level.Step();
  EXPECT_FALSE(level.Named("Wave").ActiveSelf());
  EXPECT_FALSE(level.Named("Hidden finish").ActiveSelf());
  level.StepSeconds(1.0f);
  EXPECT_TRUE(level.Named("Reveal").ActiveSelf());

  level.Named("Player").transform().SetPosition({1, 0, 21});
  level.Step();
  // The child is not listed in the trigger itself; it comes on with its parent.
  EXPECT_TRUE(level.Named("Wave mob").ActiveInHierarchy());
  EXPECT_TRUE(level.Named("Hidden finish").ActiveSelf());
  EXPECT_FALSE(level.Named("Reveal").ActiveSelf());
}

TEST(TargetableTriggerTest, TheFirstEntryNamingTheEnteringObjectFires) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + R"(,
    { "id": "first", "name": "First counter", "components": [ { "type": "CallCounter" } ] },
    { "id": "second", "name": "Second counter", "components": [ { "type": "CallCounter" } ] },
    { "id": "cart", "name": "Cart", "position": [-10, 0, 0], "components": [
      { "type": "CharacterController", "_radius": 0.4, "_height": 1, "_center": [0, 0.5, 0] } ] },
    { "name": "Dock", "position": [0, 0, 10], "components": [
      { "type": "BoxCollider", "_size": [3, 4, 3], "_center": [0, 2, 0], "_isTrigger": true },
      { "type": "TargetableTrigger", "_objects": [
        { "Target": "player", "TargetEvent": [ { "target": "first", "component": "CallCounter", "operation": "Count" } ] },
        { "Target": "cart",
          "TargetEvent": [ { "target": "second", "component": "CallCounter", "operation": "Count" } ] },
        { "Target": "cart",
          "TargetEvent": [ { "target": "first", "component": "CallCounter", "operation": "Count" } ] } ] } ] })");
  level.Step();
  // Two entries name the cart. The search ends at the first of them, so the second counter rises,
  // while the first counter, which the later entry would call, stays at 0.
  MoveTo(level, "Cart", {0, 0, 10});
  EXPECT_EQ(level.Get<CallCounter>("First counter").calls, 0);
  EXPECT_EQ(level.Get<CallCounter>("Second counter").calls, 1);
  MoveTo(level, "Player", {0, 0, 10});
  EXPECT_EQ(level.Get<CallCounter>("First counter").calls, 1);
}

}  // namespace
}  // namespace leveltest
