/*
 * Checks how EntityBehaviour finds enemies, announces targets, keeps its movement values and feeds
 * the animator. The fixture puts physics into the world first, then MakeActor builds actors whose
 * colliders the searches meet through a layer mask. The search test steps the world after each
 * spawn, death or revival before it searches again. The blend-value test uses a bare world of its
 * own, without physics.
 */
#include <gtest/gtest.h>

#include "engine/core/LayerMask.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/actors/EntityBehaviour.h"
#include "game/actors/EntityStats.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

class EntityBehaviourTest : public ::testing::Test {
 protected:
  EntityBehaviourTest() { world->AddSystem<PhysicsWorld>(); }

  // The object stays inactive until its components are added and its stats set, so activation
  // meets a finished actor. The layer also picks the type: 9 makes an Enemy, anything else a
  // Player.
  EntityBehaviour& MakeActor(const char* name, const Vector3& position, int layer = 9, int extraColliders = 0) {
    GameObject& object = world.Create(name);
    object.SetActive(false);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    object.AddComponent<CharacterController>();
    for (int i = 0; i < extraColliders; ++i) object.AddComponent<SphereCollider>().SetRadius(0.3f);
    EntityStats& stats = object.AddComponent<EntityStats>();
    stats.SetMaxHealth(10);
    stats.SetDisableTime(5.0f);
    stats.SetType(layer == 9 ? EntityType::Enemy : EntityType::Player);
    EntityBehaviour& actor = object.AddComponent<EntityBehaviour>();
    object.SetActive(true);
    return actor;
  }

  engine::testing::TestWorld world;
};

TEST_F(EntityBehaviourTest, FindsEachLivingActorOnceAndLosesTheDead) {
  EntityBehaviour& seeker = MakeActor("seeker", {0, 1, 0}, 8);
  // The controller and two spheres put three colliders of one actor in range, yet the list must
  // hold it once.
  EntityBehaviour& many = MakeActor("three colliders", {2, 1, 0}, 9, 2);
  EntityBehaviour& other = MakeActor("other", {-3, 1, 0});
  MakeActor("far", {30, 1, 0});
  world.Step();

  std::vector<EntityBehaviour*> found;
  seeker.GetEnemiesAround(seeker.transform().Position(), 5.0f, 1u << 9, found);
  EXPECT_EQ(found, (std::vector<EntityBehaviour*>{&many, &other}));
  EXPECT_EQ(seeker.GetNearestEnemy(found), &many);

  // 100 damage against 10 health kills. The 5 s disable time keeps the object active, so the move
  // to layer 0, outside the mask, is what hides it from the next search.
  other.TakeDamage(AttackInfo(100, &seeker, false));
  EXPECT_EQ(other.gameObject().Layer(), 0);
  world.Step();
  seeker.GetEnemiesAround(seeker.transform().Position(), 5.0f, 1u << 9, found);
  EXPECT_EQ(found, (std::vector<EntityBehaviour*>{&many}));

  other.Stats()->ResetHealth();
  EXPECT_EQ(other.gameObject().Layer(), 9);
  world.Step();
  seeker.GetEnemiesAround(seeker.transform().Position(), 5.0f, 1u << 9, found);
  EXPECT_EQ(found.size(), 2u);
}

TEST_F(EntityBehaviourTest, TargetsFireOnlyOnRealChanges) {
  EntityBehaviour& actor = MakeActor("actor", {0, 1, 0});
  EntityBehaviour& target = MakeActor("target", {3, 1, 0});
  int appeared = 0;
  int disappeared = 0;
  actor.OnTargetAppear.Add([&] { ++appeared; });
  actor.OnTargetDisappear.Add([&] { ++disappeared; });

  // Itself, null and its own object announce nothing, and naming the same target twice counts
  // once. The cast is needed because a bare nullptr fits either pointer overload.
  actor.SetTarget(&actor);
  actor.SetTarget(static_cast<EntityBehaviour*>(nullptr));
  actor.SetTarget(&actor.gameObject());
  actor.SetTarget(&target.gameObject());
  actor.SetTarget(&target);
  EXPECT_EQ(appeared, 1);
  EXPECT_EQ(actor.Target(), &target);

  target.gameObject().SetActive(false);
  EXPECT_FALSE(actor.TargetExist()) << "a switched-off target does not count";
  actor.ResetTarget();
  actor.ResetTarget();
  // Read only here, so 2 is the total over the switch-off, the query and both resets.
  EXPECT_EQ(disappeared, 2);
}

TEST_F(EntityBehaviourTest, MovementValuesClearOnTheFirstFrameWithoutAMove) {
  EntityBehaviour& actor = MakeActor("actor", {0, 1, 0});
  world.Step();
  // The direction has length 2 but reads back as the unit Forward; the speed comes from the second
  // argument alone.
  actor.MoveInDirection({0, 0, 2}, 3.0f);  // frame 1 (between steps)
  world.Step();                            // frame 2: the move counts as made
  EXPECT_EQ(actor.CurrentSpeed(), 3.0f);
  EXPECT_EQ(actor.MoveDirection(), Vectors::Forward);
  world.Step();  // frame 3: no move since frame 2's step
  EXPECT_EQ(actor.CurrentSpeed(), 0.0f);
  EXPECT_EQ(actor.MoveDirection(), Vectors::Zero);
}

TEST(EntityBehaviourAnimationTest, BlendValues) {
  struct Case {
    float speed, expected;
  };
  // With 2 and 6 as the speeds, 3 gives 0.75, not the 0.625 of a straight line from 0.5 at 2 to 1
  // at 6.
  for (const Case c : {Case{2, 0.5f}, Case{3, 0.75f}, Case{7, 1.0f}, Case{0, 0.0f}, Case{1, 0.25f}}) {
    EXPECT_FLOAT_EQ(EntityBehaviour::GetAnimatorMovementParam(2, 6, c.speed), c.expected) << c.speed;
  }
  engine::testing::TestWorld world;
  EntityBehaviour& actor = world.Create().AddComponent<EntityBehaviour>();
  actor.transform().SetForward(Vectors::Right);
  // The actor faces +x, so the world's right is straight ahead (z = 1) and the world's forward
  // lies on its left (x = -1).
  EXPECT_EQ(actor.GetAnimatorMovementDirection(Vectors::Right), (Vector3{0, 0, 1}));
  EXPECT_EQ(actor.GetAnimatorMovementDirection(Vectors::Forward), (Vector3{-1, 0, 0}));
}

}  // namespace
