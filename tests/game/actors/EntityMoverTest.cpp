/*
 * Sends an actor to a point through EntityMover and counts the arrivals it announces. The bool
 * parameter chooses between a navigation path and a straight line, and both runs share the wall,
 * the point and the arrival checks. A second fixture spawns a mover from JSON and checks that its
 * arrival runs the authored call.
 */
#include "game/actors/EntityMover.h"
#include "tests/game/CombatFixture.h"
#include "tests/game/actors/MovementFixture.h"

using namespace engine;
using namespace movement_testing;

namespace {

class EntityMoverTest : public MovementFixture, public ::testing::WithParamInterface<bool> {
 protected:
  EntityMoverTest() {
    AddWall(0, 3, 6, 0.5f);  // in the way only for a mover that does not find paths
    // Comes after the wall, since the mesh is built from the solid boxes present at this moment.
    BuildNavigation();
  }
};

TEST_P(EntityMoverTest, AnnouncesEachArrivalOnceAndTurnsAsItGoes) {
  const bool usePathfinding = GetParam();
  // The wall covers z 2.75 to 3.25. The path run starts before it at z = 0, the straight run
  // behind it at z = 4.
  EntityPathfinder& actor = MakeActor<EntityPathfinder>("actor", {0, 0, usePathfinding ? 0.0f : 4.0f});
  Transform& point = MakeMarker({0, 0, 8});
  // Turned away from the direction of travel, so the final facing check can't pass by walking
  // alone.
  point.SetForward(Vectors::Right);
  EntityMover& mover = world.Create("mover").AddComponent<EntityMover>();
  mover.SetEntity(&actor);
  mover.SetPoint(&point);
  mover.SetSpeed(3.0f);
  mover.SetUsePathfinding(usePathfinding);
  mover.SetRotate(true);
  int arrivals = 0;
  mover.OnFinishMovementAction.Add([&] { ++arrivals; });

  // At speed 3 this is at most 1.5 units, so the actor is still on its way round the wall.
  world.StepSeconds(0.5f);
  if (usePathfinding) {
    EXPECT_EQ(actor.PathfindingTarget(), &point);
    // It faces its way (height removed), which leads round the wall's end.
    EXPECT_TRUE(Approximately(actor.transform().Forward(), Normalize(Flat(actor.MoveDirection()))));
    EXPECT_GT(std::abs(actor.transform().Forward().x), 0.2f);
  }
  // The straight way is 4 units, under 1.5 s, so the actor stands at the point for most of this
  // time and a repeated announcement would show.
  world.StepSeconds(6.0f);
  EXPECT_LE(Distance(actor.transform().Position(), point.Position()), 0.25f);
  EXPECT_EQ(arrivals, 1) << "once, not on every frame spent at the point";
  if (!usePathfinding) {
    EXPECT_TRUE(Approximately(actor.transform().Forward(), Vectors::Right)) << "it takes the point's facing";
  }

  // 2 units is far outside the 0.25 tolerance, and takes well under the 3 s given.
  point.SetPosition({2, 0, 8});
  world.StepSeconds(3.0f);
  EXPECT_EQ(arrivals, 2) << "leaving the stop distance arms the announcement again";
}

INSTANTIATE_TEST_SUITE_P(Mover, EntityMoverTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                           return param.param ? std::string("WithPathfinding") : std::string("Straight");
                         });

class AuthoredMoverTest : public CombatFixture {};

TEST_F(AuthoredMoverTest, AnArrivalMakesTheCallsContentAuthored) {
  GameObject& scene = Spawn("templates/scripted_move.json", R"({"id": "root", "name": "Scripted move", "children": [
    {"id": "actor", "name": "Actor", "layer": "Ally", "components": [
      {"type": "CharacterController", "_center": [0, 0.9, 0], "_radius": 0.4, "_height": 1.8},
      {"type": "EntityStats", "_type": "Player"}, {"type": "EntityPathfinder"}]},
    {"id": "point", "name": "Point", "position": [0, 0, 3]},
    {"id": "door", "name": "Door"},
    {"id": "mover", "name": "Mover", "components": [
      {"type": "EntityMover", "_entity": "actor", "_point": "point", "_speed": 4,
       "OnFinishMovement": [{"target": "door", "operation": "SetActive", "argument": false}]}]}]})");
  const GameObject& door = scene.transform().Find("Door")->gameObject();
  // At speed 4 the actor has covered about 1 of the 3 units; the next 1.5 s are enough for the
  // rest.
  StepSeconds(0.25f);
  EXPECT_TRUE(door.ActiveSelf()) << "still on the way";
  StepSeconds(1.5f);
  EXPECT_FALSE(door.ActiveSelf()) << "the arrival opened the door";
}

}  // namespace
