/*
 * Tests the small helpers for turning transforms, shuffling lists, building layer masks and moving
 * character controllers. The tests are independent of each other, and those that need objects make
 * a world of their own. Two of them touch state that is shared by the whole program: the random
 * generator, which is seeded first, and the layer table, which is put back at the end.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "engine/core/LayerMask.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/core/CharacterControllerExtensions.h"
#include "game/core/GameConstants.h"
#include "game/core/ListExtensions.h"
#include "game/core/TransformExtensions.h"
#include "game/core/Vector3Extension.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(TransformExtensionsTest, TurnsAtMostTheStepAndIgnoresZeroDirections) {
  engine::testing::TestWorld world;
  Transform& transform = world.Create().transform();
  TransformExtensions::LookInDirection(transform, Vectors::Zero, 10.0f);
  EXPECT_NEAR(Angle(transform.Rotation(), QuaternionIdentity), 0.0f, 1e-3f);
  // Right lies 90 degrees from the starting direction, so the limit of 10 decides how far this
  // turn gets.
  TransformExtensions::LookInDirection(transform, Vectors::Right, 10.0f);
  EXPECT_NEAR(transform.EulerAngles().y, 10.0f, 1e-2f);

  // A target above and in front turns the transform about the vertical only.
  transform.SetRotation(QuaternionIdentity);
  // The height of 50 must be ignored: seen from above, the target is 5 to the right and 5 ahead,
  // which is a yaw of 45 degrees, well within the step of 360.
  TransformExtensions::LookToTarget(transform, {5, 50, 5}, 360.0f);
  EXPECT_NEAR(transform.EulerAngles().x, 0.0f, 1e-2f);
  EXPECT_NEAR(transform.EulerAngles().y, 45.0f, 1e-2f);
  TransformExtensions::LookToTarget(transform, transform.Position() + Vector3{0, 3, 0}, 360.0f);
  EXPECT_NEAR(transform.EulerAngles().y, 45.0f, 1e-2f) << "straight above: no turn";
}

TEST(ListExtensionsTest, ShufflePermutesAndLeavesTinyListsAlone) {
  // The fixed seed makes the shuffle repeatable, so the check that the order changed can't fail on
  // an unlucky draw.
  Random::InitState(3);
  std::vector<int> empty;
  std::vector<int> one{7};
  ListExtensions::Shuffle(empty);
  ListExtensions::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{7});

  std::vector<int> list(20);
  std::iota(list.begin(), list.end(), 0);
  ListExtensions::Shuffle(list);
  // Sorting a copy shows that no value was lost or doubled, while the untouched list is kept for
  // comparing the order.
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(sorted, expected);
  EXPECT_NE(list, expected);
  EXPECT_EQ(Vector3Extension::ExcludeY({1, 2, 3}), (Vector3{1, 0, 3}));
}

TEST(GameConstantsTest, MasksFollowTheLayerTable) {
  LayerSettings layers;
  LayerMask::SetLayerSettings(layers);
  // The table has no names yet, so the lookup must give 0 and not the bit of some other layer.
  EXPECT_EQ(GameConstants::AllyMask(), 0u) << "no such layer: empty mask";
  layers.names[8] = "Ally";
  layers.names[9] = "Enemy";
  layers.names[14] = "Destroyable";
  LayerMask::SetLayerSettings(layers);
  EXPECT_EQ(GameConstants::AllyMask(), 1u << 8);
  EXPECT_EQ(GameConstants::EnemyMask(), 1u << 9);
  EXPECT_EQ(GameConstants::DestroyableMask(), 1u << 14);
  // The table is global, so the names set here would otherwise leak into later tests.
  LayerMask::SetLayerSettings(LayerSettings{});
}

TEST(CharacterControllerExtensionsTest, MovesByTheStepAndNeverPastThePoint) {
  struct Case {
    float speed;
    float travelled;
  };
  // The point is 1 away. A speed of 5 is cut to 1, 0.25 is travelled in full, and 0 doesn't move
  // at all.
  for (const Case c : {Case{5.0f, 1.0f}, Case{0.25f, 0.25f}, Case{0.0f, 0.0f}}) {
    engine::testing::TestWorld world;
    world->AddSystem<PhysicsWorld>();
    GameObject& object = world.Create("walker");
    object.transform().SetPosition({0, 1, 0});
    CharacterController& controller = object.AddComponent<CharacterController>();
    CharacterControllerExtensions::MoveToPoint(controller, {0, 1, 0}, {0, 1, 1}, c.speed);
    EXPECT_NEAR(object.transform().Position().z, c.travelled, 1e-4f) << c.speed;
    // Equal points have no direction between them, so even a speed of 5 must leave the position as
    // it was.
    CharacterControllerExtensions::MoveToPoint(controller, {0, 1, 0}, {0, 1, 0}, 5.0f);
    EXPECT_NEAR(object.transform().Position().z, c.travelled, 1e-4f) << "equal points: no move";
  }
}
