/*
 * Checks transform hierarchies: how a child's world pose follows from its parent's, what
 * reparenting keeps, when it is refused, and how activity and version numbers pass down to
 * children. Positions are compared within 1e-4 per axis, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(TransformTest, ChildFollowsParentPose) {
  testing::TestWorld world;
  Transform& parent = world.Create("parent").transform();
  Transform& child = world.Create("child", &parent).transform();
  child.SetLocalPosition({0, 0, 2});
  parent.SetPosition({1, 0, 0});
  parent.SetRotation(Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});

  ExpectNear(child.Position(), {5, 0, 0});  // +Z turned to +X, doubled
  ExpectNear(child.Forward(), Vectors::Right);
  ExpectNear(child.Right(), Vectors::Back);
  ExpectNear(child.Up(), Vectors::Up);
  ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 2});
  ExpectNear(child.LossyScale(), {2, 2, 2});
}

TEST(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
  testing::TestWorld world;
  Transform& parent = world.Create("parent").transform();
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(Euler(0, 180, 0));
  Transform& kept = world.Create("kept").transform();
  Transform& reset = world.Create("reset").transform();
  kept.SetPosition({1, 2, 3});
  reset.SetPosition({1, 2, 3});

  kept.SetParent(&parent, true);
  // With false the local pose stays and the world pose changes: (1, 2, 3) turned 180 degrees about
  // Y is (-1, 2, -3), and adding the parent's (10, 0, 0) gives (9, 2, -3).
  reset.SetParent(&parent, false);
  ExpectNear(kept.Position(), {1, 2, 3});
  ExpectNear(kept.Forward(), Vectors::Forward);
  ExpectNear(reset.LocalPosition(), {1, 2, 3});
  ExpectNear(reset.Position(), {9, 2, -3});

  // Without the second argument the world pose is kept, and only "reset" remains under the parent.
  kept.SetParent(nullptr);
  ExpectNear(kept.Position(), {1, 2, 3});
  EXPECT_EQ(parent.ChildCount(), 1u);
}

TEST(TransformTest, CyclesAreRefusedAndInactiveParentsDeactivate) {
  testing::TestWorld world;
  GameObject& parent = world.Create("parent");
  GameObject& child = world.Create("child", &parent.transform());
  LogCapture log;
  parent.transform().SetParent(&child.transform());
  // The refused call leaves the parent at the root, so the tree is unchanged.
  EXPECT_EQ(parent.transform().Parent(), nullptr);
  EXPECT_TRUE(log.Contains("own ancestor"));

  GameObject& hidden = world.Create("hidden");
  hidden.SetActive(false);
  child.transform().SetParent(&hidden.transform());
  // The child's own flag stays set; only its state in the hierarchy follows the hidden parent.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_EQ(hidden.transform().Find("child"), &child.transform());
}

TEST(TransformTest, VersionGrowsWhenAnAncestorMoves) {
  testing::TestWorld world;
  Transform& parent = world.Create("parent").transform();
  Transform& child = world.Create("child", &parent).transform();
  // The child itself is never moved here, so each rise in its version comes from the parent.
  const auto before = child.Version();
  EXPECT_EQ(child.Version(), before) << "reading does not change it";
  parent.SetPosition({1, 0, 0});
  const auto afterFirst = child.Version();
  EXPECT_GT(afterFirst, before);
  parent.SetPosition({2, 0, 0});
  EXPECT_GT(child.Version(), afterFirst);
}

}  // namespace
}  // namespace engine
