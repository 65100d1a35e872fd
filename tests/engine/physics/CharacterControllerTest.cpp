#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class CharacterControllerTest : public PhysicsFixture {
 protected:
  CharacterControllerTest() { Floor(); }

  // Lets a new controller find the floor, as a spawned actor does in its first frames.
  CharacterController& Standing(const std::string& name, const Vector3& feet, int layer = Enemy) {
    CharacterController& controller = Controller(name, feet, layer);
    Walk(controller, Vectors::Zero, 0.1f);
    return controller;
  }
};

TEST_F(CharacterControllerTest, StandsOnTheFloorAndFallsWithoutIt) {
  CharacterController& standing = Standing("Standing", {0, 0, 0});
  EXPECT_TRUE(standing.IsGrounded());
  EXPECT_TRUE(standing.Flags() & CollisionBelow);
  EXPECT_NEAR(standing.transform().Position().y, 0.0f, 0.01f);
  // Standing still still counts as grounded.
  standing.Move(Vectors::Zero);
  EXPECT_TRUE(standing.IsGrounded());

  CharacterController& falling = Controller("Falling", {0, 5, 5});
  Walk(falling, Vectors::Zero, 0.2f);
  EXPECT_FALSE(falling.IsGrounded());
  EXPECT_LT(falling.transform().Position().y, 5.0f);
  EXPECT_NEAR(falling.Velocity().y, -2.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallHitAtFortyFiveDegrees) {
  // A long wall turned 45 degrees about Y, crossing the walker's path 3 m ahead.
  BoxCollider& wall = Box("Wall", {0, 1, 3}, {0.2f, 2, 20});
  wall.transform().SetRotation(AngleAxis(45.0f, Vectors::Up));
  world.Step();
  CharacterController& walker = Standing("Walker", {0, 0, 0});
  Walk(walker, {0, 0, 4}, 2.0f);

  const Vector3 along = Normalize(Vector3(1, 0, 1));
  const Vector3 out = Normalize(Vector3(-1, 0, 1));  // the wall's side facing away from the walker
  const Vector3 end = walker.transform().Position();
  const float sideOfWall = Dot(end - Vector3(0, 0, 3), out);
  EXPECT_NEAR(sideOfWall, -(0.1f + walker.Radius()), 0.02f);  // resting against the near face
  // Of 8 m walked straight ahead, about 3 m were lost reaching the wall and the rest turned into
  // cos(45) times as much progress along it.
  EXPECT_GT(Dot(end, along), 3.5f);
  EXPECT_TRUE(walker.IsGrounded());
}

TEST_F(CharacterControllerTest, StopsAtAThinWallHoweverFast) {
  Box("Wall", {0, 1, 5}, {4, 2, 0.2f});
  CharacterController& runner = Standing("Runner", {0, 0, 0});
  Walk(runner, {0, 0, 50}, 0.5f);
  const float stop = 5.0f - 0.1f - runner.Radius();
  EXPECT_NEAR(runner.transform().Position().z, stop, 0.01f);
  EXPECT_TRUE(runner.Flags() & CollisionSides);

  // One move far past the wall, in a single call, also stops at it.
  runner.transform().SetPosition({0, 0, 0});
  runner.Move({0, 0, 20});
  EXPECT_NEAR(runner.transform().Position().z, stop, 0.01f);
}

TEST_F(CharacterControllerTest, ClimbsLedgesUpToTheStepOffset) {
  struct Case {
    float ledge;
    bool climbs;
  };
  for (const Case c : {Case{0.3f, true}, Case{0.15f, true}, Case{1.0f, false}, Case{0.45f, false}}) {
    SCOPED_TRACE(c.ledge);
    GameObject& ledge = Box("Ledge", {0, c.ledge * 0.5f, 6}, {4, c.ledge, 6}).gameObject();
    CharacterController& walker = Standing("Walker", {0, 0, 0});
    ASSERT_FLOAT_EQ(walker.StepOffset(), 0.3f);
    Walk(walker, {0, 0, 3}, 2.0f);
    const Vector3 end = walker.transform().Position();
    if (c.climbs) {
      EXPECT_NEAR(end.y, c.ledge, 0.01f);
      EXPECT_NEAR(end.z, 6.0f, 0.05f);
      EXPECT_TRUE(walker.IsGrounded());
    } else {
      EXPECT_NEAR(end.y, 0.0f, 0.01f);
      EXPECT_NEAR(end.z, 3.0f - walker.Radius(), 0.01f);
    }
    world->DestroyImmediate(ledge);
    world->DestroyImmediate(walker.gameObject());
  }
}

TEST_F(CharacterControllerTest, ControllersBlockEachOtherAsTheMatrixSays) {
  struct Case {
    int walkerLayer;
    bool blocked;
  };
  for (const Case c : {Case{Enemy, true}, Case{Ally, true}, Case{IgnoreEntity, false}}) {
    SCOPED_TRACE(c.walkerLayer);
    CharacterController& standing = Standing("Standing", {0, 0, 3}, Enemy);
    CharacterController& walker = Standing("Walker", {0, 0, 0}, c.walkerLayer);
    Walk(walker, {0, 0, 3}, 2.0f);
    const float z = walker.transform().Position().z;
    if (c.blocked) {
      EXPECT_LT(z, 3.0f - 0.99f);  // two radii apart
      EXPECT_TRUE(walker.Flags() & CollisionSides);
    } else {
      EXPECT_NEAR(z, 6.0f, 0.01f);
    }
    EXPECT_NEAR(standing.transform().Position().z, 3.0f, 1e-4f);  // nobody pushes
    world->DestroyImmediate(standing.gameObject());
    world->DestroyImmediate(walker.gameObject());
  }
}

TEST_F(CharacterControllerTest, BadMovesAndSizesAreRefused) {
  LogCapture log;
  CharacterController& walker = Standing("Walker", {0, 0, 0});
  walker.Move({NAN, 0, 1});
  walker.Move({0, INFINITY, 0});
  EXPECT_EQ(log.Count("CharacterController on 'Walker'"), 2);
  EXPECT_NEAR(Magnitude(walker.transform().Position()), 0.0f, 0.01f);

  walker.SetRadius(-1.0f);
  EXPECT_TRUE(log.Contains("CharacterController on 'Walker'"));
  EXPECT_FALSE(walker.IsInPhysics());
  walker.Move({0, 0, 1});
  EXPECT_NEAR(walker.transform().Position().z, 0.0f, 0.01f);

  // A switched-off controller does not move either, and moves again when switched back on.
  walker.SetRadius(0.5f);
  walker.SetEnabled(false);
  walker.Move({0, 0, 1});
  EXPECT_NEAR(walker.transform().Position().z, 0.0f, 0.01f);
  walker.SetEnabled(true);
  walker.Move({0, 0, 1});
  EXPECT_NEAR(walker.transform().Position().z, 1.0f, 0.01f);
}

}  // namespace
}  // namespace engine::testing
