/*
 * Tests the small level components that act after a wait or move objects between parents. A scene
 * is built from JSON, a component is called or its object switched, and StepSeconds advances time
 * to just before and just after the moment of interest. Events are wired to one CallCounter, so
 * its number tells how often something fired. The last test checks world positions while props are
 * handed to the player and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "game/level/DelayedEvent.h"
#include "game/level/DisableDeleyed.h"
#include "game/level/EnableDelayed.h"
#include "game/level/ResetParent.h"
#include "tests/game/LevelScene.h"

using namespace engine;

namespace leveltest {
namespace {

constexpr const char* Counter = R"({ "id": "counter", "name": "Counter", "components": [ { "type": "CallCounter" } ] })";
// An event list in JSON that calls Count on the object with the id "counter"; it is spliced into
// the components below, so their scenes have to include Counter.
constexpr const char* CountCall = R"([ { "target": "counter", "component": "CallCounter", "operation": "Count" } ])";

int Calls(LevelScene& level) { return level.Get<CallCounter>("Counter").calls; }

TEST(DelayedEventTest, FiresOnceADelayAfterTheLastRequestAndNotForAnInactiveObject) {
  LevelScene level;
  level.Build(std::string(Counter) + R"(, { "name": "Timer", "components": [
    { "type": "DelayedEvent", "Delay": 1, "OnTriggered": )" + CountCall + " } ] }");
  level.Step();
  auto& timer = level.Get<DelayedEvent>("Timer");

  // Requests come at 0 and 0.6 seconds with a Delay of 1. At 1.2 the first would have fired, but
  // just 0.6 has passed since the second; at 1.7 it is 1.1, and the event has fired once.
  timer.TriggerDelayed();
  level.StepSeconds(0.6f);
  timer.TriggerDelayed();
  level.StepSeconds(0.6f);
  EXPECT_EQ(Calls(level), 0) << "the second request restarted the wait";
  level.StepSeconds(0.5f);
  EXPECT_EQ(Calls(level), 1);
  level.StepSeconds(2.0f);
  EXPECT_EQ(Calls(level), 1) << "one event per wait";

  timer.TriggerDelayed();
  level.StepSeconds(0.5f);
  // Switching off drops the wait that is half over, and the request made while off is ignored.
  // Nothing is left to fire when the object comes back, so the count stays at 1.
  level.Named("Timer").SetActive(false);
  timer.TriggerDelayed();
  level.Named("Timer").SetActive(true);
  level.StepSeconds(2.0f);
  EXPECT_EQ(Calls(level), 1) << "a request while inactive starts nothing and the pending wait is gone";
}

TEST(DisableDeleyedTest, SwitchesItselfOffAfterEachEnableAndRestartsTheFullWait) {
  LevelScene level;
  level.Build(std::string(Counter) + R"(, { "name": "Effect", "components": [
    { "type": "DisableDeleyed", "TimeToDisable": 1, "OnDisabled": )" + CountCall + " } ] }");
  // No call starts this wait: being enabled at the start of the scene does, and 1.1 seconds go
  // past the TimeToDisable of 1.
  level.StepSeconds(1.1f);
  EXPECT_FALSE(level.Named("Effect").ActiveSelf());
  EXPECT_EQ(Calls(level), 1);

  GameObject& effect = level.Named("Effect");
  effect.SetActive(true);
  level.StepSeconds(0.7f);
  // Had the wait carried on, 0.7 + 0.7 = 1.4 seconds would have ended it. Restarted, it stands at
  // 0.7 and ends during the next 0.4.
  effect.SetActive(false);
  effect.SetActive(true);
  level.StepSeconds(0.7f);
  EXPECT_TRUE(effect.ActiveSelf()) << "switched off and on mid-wait, the full wait starts again";
  level.StepSeconds(0.4f);
  EXPECT_FALSE(effect.ActiveSelf());
  // The switch-off by hand is not counted: OnDisabled ran for the two waits that ended by
  // themselves.
  EXPECT_EQ(Calls(level), 2);
}

TEST(EnableDelayedTest, SwitchesTheListOnAfterTheWaitAndAnEmptyListDoesNothing) {
  LevelScene level;
  level.Build(R"({ "id": "door", "name": "Door", "active": false },
    { "id": "hint", "name": "Hint", "active": false },
    { "name": "Reveal", "components": [ { "type": "EnableDelayed", "TimeToEnable": 2, "_objectsToActive": ["door", "hint"] } ] },
    { "name": "Empty", "components": [ { "type": "EnableDelayed", "TimeToEnable": 0.5 } ] })");
  level.Step();
  level.Get<EnableDelayed>("Reveal").EnableWithDelay();
  level.Get<EnableDelayed>("Empty").EnableWithDelay();
  // Checks fall at 1.9 and 2.1 seconds, either side of the TimeToEnable of 2. The empty list ran
  // out at 0.5 and must have passed without trouble.
  level.StepSeconds(1.9f);
  EXPECT_FALSE(level.Named("Door").ActiveSelf());
  level.StepSeconds(0.2f);
  EXPECT_TRUE(level.Named("Door").ActiveSelf());
  EXPECT_TRUE(level.Named("Hint").ActiveSelf());
}

TEST(SceneObjectEventsTest, ReportsEverySwitchOnAndOff) {
  LevelScene level;
  // Both events go to the same counter, so switching off and on again adds two to the first call
  // and gives 3.
  level.Build(std::string(Counter) + R"(, { "name": "Watched", "components": [
    { "type": "SceneObjectEvents", "OnEnableEv": )" + CountCall + ", \"OnDisableEv\": " + CountCall + " } ] }");
  level.Step();
  EXPECT_EQ(Calls(level), 1) << "switched on when the scene starts";
  level.Named("Watched").SetActive(false);
  level.Named("Watched").SetActive(true);
  EXPECT_EQ(Calls(level), 3);
}

TEST(ResetParentTest, HandsPropsToThePlayerAndBackKeepingTheirPlaceInTheWorld) {
  LevelScene level;
  level.Build(std::string(PlayerObject) + R"(,
    { "id": "torch", "name": "Torch", "position": [2, 1, 3], "components": [ { "type": "ResetParent" } ] },
    { "id": "pack", "name": "Pack", "position": [-1, 0, 5], "components": [
      { "type": "ResetParent", "UpdatePosition": true, "LocalPoisiton": [0, 1.2, -0.3] } ] },
    { "name": "Drop", "components": [ { "type": "ResetParent", "ObjectsToReset": ["torch", "pack"] } ] })");
  level.Step();
  // The player moves before taking the props, so keeping a world position and keeping a local one
  // give different results.
  level.Named("Player").transform().SetPosition({4, 0, 0});

  level.Get<ResetParent>("Torch").SetToPlayer();
  level.Get<ResetParent>("Pack").SetToPlayer();
  Transform& player = level.Named("Player").transform();
  Transform& torch = level.Named("Torch").transform();
  Transform& pack = level.Named("Pack").transform();
  EXPECT_EQ(torch.Parent(), &player);
  // The torch keeps its world position when it changes parent. The pack has UpdatePosition set, so
  // it goes to its local offset from the player: (4, 0, 0) plus (0, 1.2, -0.3).
  EXPECT_NEAR(Distance(torch.Position(), {2, 1, 3}), 0.0f, 1e-4f);
  EXPECT_NEAR(Distance(pack.Position(), {4, 1.2f, -0.3f}), 0.0f, 1e-4f);

  player.SetPosition({10, 0, 0});
  level.Get<ResetParent>("Drop").ResetParentAll();
  EXPECT_EQ(torch.Parent(), nullptr);
  EXPECT_EQ(pack.Parent(), nullptr);
  // The player went from x 4 to 10, and the torch went along from 2 to 8. Letting go must not move
  // it back.
  EXPECT_NEAR(Distance(torch.Position(), {8, 1, 3}), 0.0f, 1e-4f) << "carried, then left where it was";
}

}  // namespace
}  // namespace leveltest
