/*
 * Tests how EntityPathfinder follows, loses and leaves its path, and how it steps away from
 * neighbours. The path tests place their walls, build the navigation mesh from them, then make a
 * Walker and give it a target. Walker asks to move in every Update while its walking flag is set,
 * so stepping the world is what carries it along. The avoidance tests build no mesh and look at
 * the side-steps, with the walking flag off or on.
 */
#include <algorithm>
#include <cmath>

#include "tests/game/actors/MovementFixture.h"

using namespace engine;
using namespace movement_testing;

namespace {

constexpr int Enemy = GameConstants::EnemyLayerIndex;
constexpr int Ally = GameConstants::AllyLayerIndex;

// --- Following paths on a real mesh ---------------------------------------------------------------

// A wall across the way, 12 m long: the way from x = -5 to x = 5 goes round one of its ends.
class PathAroundWallTest : public MovementFixture, public ::testing::WithParamInterface<float> {
 protected:
  static constexpr float WallHalfLength = 6.0f;

  PathAroundWallTest() {
    // Spans z -6 to 6 on a floor that reaches 20 each way, so both ends leave room to pass. The
    // mesh is built afterwards because it takes in only the boxes already there.
    AddWall(0, 0, 0.5f, 2 * WallHalfLength);
    BuildNavigation();
  }
};

// The pivot height: corners lie on the mesh, at the feet, and an actor whose origin is its body
// centre must still reach them.
TEST_P(PathAroundWallTest, WalksRoundTheWallToItsTarget) {
  const float pivot = GetParam();
  Walker& walker = MakeActor("walker", {-5, 0, 0}, Enemy, pivot);
  Transform& target = MakeMarker({5, 0, 0});
  walker.SetPathfindingTarget(&target);
  // No step has run yet, so the path must be there as soon as the target is set.
  ASSERT_TRUE(walker.PathExist());
  ASSERT_FALSE(walker.CurrentPath().empty()) << "the wall's end is a turning point";

  float widest = 0.0f;
  // The frame limit turns a stuck walker into a failed check instead of an endless loop. The way
  // round is at least 15.6 units, a little over 5 s at speed 3.
  for (int frame = 0; frame < 600 && GroundDistance(walker.transform().Position(), target.Position()) > 0.05f;
       ++frame) {
    world.Step();
    // The absolute value accepts either end of the wall.
    widest = std::max(widest, std::fabs(walker.transform().Position().z));
  }
  EXPECT_LT(GroundDistance(walker.transform().Position(), target.Position()), 0.05f);
  EXPECT_GT(widest, WallHalfLength) << "it went round the wall, not through it";
  EXPECT_TRUE(walker.CurrentPath().empty());
  EXPECT_NEAR(walker.transform().Position().y, pivot, 0.05f) << "it stays on the floor";
}

TEST_P(PathAroundWallTest, DropsEachCornerWithinReachAtItsOwnHeight) {
  Walker& walker = MakeActor("walker", {-5, 0, 0}, Enemy, GetParam());
  walker.SetUpdatePath(false);  // only reaching a corner shortens the list
  Transform& target = MakeMarker({5, 0, 0});
  walker.SetPathfindingTarget(&target);
  const std::size_t corners = walker.CurrentPath().size();
  ASSERT_GE(corners, 1u);

  std::size_t dropped = 0;
  const float step = walker.speed * engine::testing::TestWorld::FrameSeconds;
  for (int frame = 0; frame < 600 && !walker.CurrentPath().empty(); ++frame) {
    // Copied before the step, because that step may take this corner off the list.
    const Vector3 corner = walker.CurrentPath().front();
    world.Step();
    // The size still matches the count, so nothing was dropped in this frame. The count goes up by
    // one at a time and so relies on at most one corner going per frame.
    if (walker.CurrentPath().size() == corners - dropped) continue;
    ++dropped;
    const float distance = GroundDistance(walker.transform().Position(), corner);
    EXPECT_LT(distance, EntityPathfinder::CornerReachedDistance) << "corner " << dropped;
    // A walker can be up to one step inside the reach when the drop is noticed, and a move in the
    // same frame can add another; hence two steps of slack.
    EXPECT_GT(distance, EntityPathfinder::CornerReachedDistance - 2 * step)
        << "corner " << dropped << " is dropped as soon as it is within reach, not on arrival";
  }
  EXPECT_EQ(dropped, corners);
}

// 0.9 is half the 1.8 m actor height, which puts the pivot at the capsule's centre and the
// controller's own centre offset at 0.
INSTANTIATE_TEST_SUITE_P(Pivot, PathAroundWallTest, ::testing::Values(0.0f, 0.9f),
                         [](const ::testing::TestParamInfo<float>& param) {
                           return param.param == 0.0f ? std::string("AtFeet") : std::string("AtBodyCentre");
                         });

// A target shut in a room without a door: no complete path exists.
struct ClosedRoomCase {
  const char* name;
  bool forced;
  bool onMesh;  // else it starts on a platform beyond the floor's edge, which the mesh does not cover
};

class ClosedRoomTest : public MovementFixture, public ::testing::WithParamInterface<ClosedRoomCase> {
 protected:
  static constexpr float RoomX = 8.0f;

  // The walls stand at x 6 and 10 and at z -2 and 2. Each is 4.5 long for a 4-unit spacing, so
  // their ends overlap at the corners and leave no gap.
  ClosedRoomTest() {
    AddWall(RoomX - 2, 0, 0.5f, 4.5f);
    AddWall(RoomX + 2, 0, 0.5f, 4.5f);
    AddWall(RoomX, -2, 4.5f, 0.5f);
    AddWall(RoomX, 2, 4.5f, 0.5f);
    // Covers x -26 to -22 with its top at y = 0, while the floor ends at x = -20. AddBox uses the
    // Solid layer, so the layer has to change before the build to keep the platform out of the
    // mesh.
    AddBox("platform", {-24, -0.5f, 3}, {4, 1, 4}).SetLayer(0);  // not a navigation source
    BuildNavigation();
  }
};

TEST_P(ClosedRoomTest, StandsStillOnTheMeshUnlessMovementIsForced) {
  const ClosedRoomCase& c = GetParam();
  Walker& walker = MakeActor("walker", {c.onMesh ? -8.0f : -24.0f, 0, 3});
  walker.SetForecedMovement(c.forced);
  Transform& target = MakeMarker({RoomX, 0, 0});
  walker.SetPathfindingTarget(&target);
  ASSERT_FALSE(walker.PathExist());
  ASSERT_EQ(walker.IsAgentOnNavigationMesh(walker.gameObject(), EntityPathfinder::MeshSearchRange), c.onMesh);

  const Vector3 start = walker.transform().Position();
  // The forced walker has some 13 units to cover from x = -8, about 4.5 s at speed 3. Off the
  // mesh, 1 s gives up to 3 units, of which the check asks for more than 2.
  world.StepSeconds(c.onMesh ? 8.0f : 1.0f);
  const Vector3 end = walker.transform().Position();
  if (!c.onMesh) {
    EXPECT_GT(end.x - start.x, 2.0f) << "off the mesh it walks to find its way back";
  } else if (!c.forced) {
    // Compared exactly, so even a small drift counts as movement.
    EXPECT_EQ(end, start);
    EXPECT_EQ(walker.CurrentSpeed(), 0.0f);
  } else {
    // The partial path ends on the far side of the room's west wall from the walker, by the wall.
    EXPECT_LT(end.x, RoomX - 2);
    // Together with the line above, the walker must end between x 4.5 and 6. The wall's outer face
    // is at 5.75.
    EXPECT_GT(end.x, RoomX - 3.5f);
    EXPECT_LT(std::fabs(end.z), 2.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Room, ClosedRoomTest,
                         ::testing::Values(ClosedRoomCase{"OnTheMesh", false, true},
                                           ClosedRoomCase{"Forced", true, true},
                                           ClosedRoomCase{"OffTheMesh", false, false}),
                         [](const ::testing::TestParamInfo<ClosedRoomCase>& param) { return param.param.name; });

TEST_F(MovementFixture, WalksStraightAtATargetInPlainView) {
  BuildNavigation();
  Walker& walker = MakeActor<Walker>("walker", {0, 0, 0});
  Transform& target = MakeMarker({0, 0, 6});
  walker.SetPathfindingTarget(&target);
  EXPECT_TRUE(walker.PathExist());
  EXPECT_TRUE(walker.CurrentPath().empty()) << "only the start and end corners, both removed";
  // 1 s at speed 3 should end near z = 3. The x tolerance is far tighter, as a straight walk has
  // no reason to leave the line.
  world.StepSeconds(1.0f);
  EXPECT_NEAR(walker.transform().Position().z, 3.0f, 0.1f);
  EXPECT_NEAR(walker.transform().Position().x, 0.0f, 1e-4f);
  EXPECT_EQ(walker.MoveDirection(), Vectors::Forward);
}

TEST_F(MovementFixture, DeathClearsTheWay) {
  BuildNavigation();
  Walker& walker = MakeActor<Walker>("walker", {0, 0, 0});
  walker.SetPathfindingTarget(&MakeMarker({0, 0, 6}));
  world.Step();
  // The walking flag stays set after the kill, so standing still must come from the actor's own
  // state and not from the test helper.
  walker.TakeDamage(AttackInfo(100, nullptr, false));
  EXPECT_FALSE(walker.PathfindingTargetExist());
  const Vector3 deathPlace = walker.transform().Position();
  world.StepSeconds(1.0f);
  EXPECT_EQ(walker.transform().Position(), deathPlace);
}

TEST_F(MovementFixture, SpeedMultipliersStayWithinZeroAndOne) {
  Walker& walker = MakeActor<Walker>("walker", {0, 0, 0});
  struct Case {
    float given, stored;
  };
  // 1.7 is cut to 1 and -1 is raised to 0. The last case leaves 0.25 stored, which makes the reset
  // to 1 a visible change.
  for (const Case c : {Case{1.7f, 1.0f}, Case{-1.0f, 0.0f}, Case{0.25f, 0.25f}}) {
    walker.SetSpeedMultiplier(c.given);
    EXPECT_EQ(walker.SpeedMultiplyer(), c.stored) << c.given;
  }
  walker.ResetSpeedMultiplier();
  EXPECT_EQ(walker.SpeedMultiplyer(), 1.0f);
}

// --- Avoiding neighbours --------------------------------------------------------------------------

class AvoidanceTest : public MovementFixture {
 protected:
  // An avoider on the enemy layer whose target stands far ahead.
  Walker& MakeAvoider(bool walking) {
    // On the other layer and 20 units off, so it isn't taken for a neighbour to avoid.
    Walker& target = MakeActor("target", {0, 0, 20}, Ally);
    target.walking = false;
    Walker& avoider = MakeActor("avoider", {0, 0, 0}, Enemy);
    avoider.SetTarget(&target);
    avoider.SetPathfindingTarget(&target.transform());
    avoider.walking = walking;
    avoider.EnableAvoiding = true;
    return avoider;
  }
};

struct NeighbourCase {
  const char* name;
  int neighbourLayer;
  bool avoiding;
  float expectedX;  // of a standing avoider after half a second at the default 1 m/s
};

class NeighbourTest : public AvoidanceTest, public ::testing::WithParamInterface<NeighbourCase> {};

TEST_P(NeighbourTest, StepsAwayOnlyFromNeighboursOnItsOwnLayer) {
  const NeighbourCase& c = GetParam();
  Walker& avoider = MakeAvoider(false);
  avoider.EnableAvoiding = c.avoiding;
  // It stands on the +x side, so stepping away means negative x: half a second at 1 m/s gives
  // -0.5.
  MakeActor("neighbour", {1.5f, 0, 0}, c.neighbourLayer).walking = false;
  world.StepSeconds(0.5f);
  EXPECT_NEAR(avoider.transform().Position().x, c.expectedX, 0.04f);
  EXPECT_EQ(avoider.CurrentSpeed(), 0.0f) << "side-steps leave the movement values alone";
}

INSTANTIATE_TEST_SUITE_P(Neighbours, NeighbourTest,
                         ::testing::Values(NeighbourCase{"SameLayer", Enemy, true, -0.5f},
                                           NeighbourCase{"OtherLayer", Ally, true, 0.0f},
                                           NeighbourCase{"AvoidingOff", Enemy, false, 0.0f}),
                         [](const ::testing::TestParamInfo<NeighbourCase>& param) { return param.param.name; });

TEST_F(AvoidanceTest, PassesANeighbourAheadOnTheRight) {
  Walker& avoider = MakeAvoider(true);
  // Slightly left of the way along +z, which makes +x the shorter side to pass on.
  MakeActor("neighbour", {-0.3f, 0, 2.5f}, Enemy).walking = false;
  world.StepSeconds(0.5f);
  EXPECT_GT(avoider.transform().Position().x, 0.3f) << "to the right of its way, not back";
  // Unhindered, 0.5 s at speed 3 would give z = 1.5; more than 1 shows that the side-step doesn't
  // replace the walk.
  EXPECT_GT(avoider.transform().Position().z, 1.0f) << "while it keeps walking";
}

}  // namespace
