/*
 * Checks what triggers report and how rigid bodies fall, rest, wake and answer to forces.
 * TriggerRecorders list the names of the colliders that entered, and tests compare whole lists or
 * counts, so a repeated entry fails as surely as a missing one. Objects are placed first, then
 * moved by walking, by stepping the world or by setting their transform, and examined afterwards.
 * Expected positions are worked out by hand from speeds, gravity and box sizes.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

class TriggerAndBodyTest : public PhysicsFixture {
 protected:
  TriggerAndBodyTest() { Floor(); }

  TriggerRecorder& Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
    // Layer 0 instead of the Solid default. The recorder goes on the same object as the box.
    BoxCollider& box = Box(name, position, size, 0);
    box.SetIsTrigger(true);
    return box.gameObject().AddComponent<TriggerRecorder>();
  }
};

TEST_F(TriggerAndBodyTest, AControllerEntersATriggerOncePerEntry) {
  TriggerRecorder& gate = Trigger("Gate", {0, 1, 3}, {4, 2, 1});
  CharacterController& walker = Controller("Walker", {0, 0, 0});
  TriggerRecorder& walkerEars = walker.gameObject().AddComponent<TriggerRecorder>();

  // 3 m/s for 2 s is 6 m, and the gate spans z = 2.5 to 3.5, so the walker ends well clear of it.
  Walk(walker, {0, 0, 3}, 2.0f);  // through the gate and out the far side
  EXPECT_EQ(gate.entries, std::vector<std::string>{"Walker"});
  EXPECT_EQ(walkerEars.entries, std::vector<std::string>{"Gate"});
  EXPECT_GT(walker.transform().Position().z, 5.0f);  // triggers do not block

  Walk(walker, {0, 0, -3}, 2.0f);  // and back again
  EXPECT_EQ(gate.entries.size(), 2u);
  EXPECT_EQ(walkerEars.entries.size(), 2u);

  // Standing inside fires nothing more; a switched-off trigger hears nothing.
  Walk(walker, {0, 0, 3}, 1.0f);
  // The second before this took the walker 3 m, from about z = 0 to the middle of the gate. The
  // third entry comes from that walk, and standing still must not add a fourth.
  Walk(walker, Vectors::Zero, 0.5f);
  EXPECT_EQ(gate.entries.size(), 3u);
  gate.GetComponent<BoxCollider>()->SetEnabled(false);
  Walk(walker, {0, 0, -3}, 2.0f);
  Walk(walker, {0, 0, 3}, 1.0f);
  EXPECT_EQ(gate.entries.size(), 3u);
}

TEST_F(TriggerAndBodyTest, AFallingBodyEntersATriggerAndComesToRestOnTheFloor) {
  TriggerRecorder& zone = Trigger("Zone", {0, 2, 0}, {2, 0.5f, 2});
  GameObject& crate = world.Create("Crate");
  crate.transform().SetPosition({0, 5, 0});
  crate.AddComponent<SphereCollider>().SetRadius(0.25f);
  auto& body = crate.AddComponent<Rigidbody>();
  TriggerRecorder& crateEars = crate.AddComponent<TriggerRecorder>();

  // The drop so far is about 1.23 m, which puts the crate near y = 3.77, still above the zone's
  // top at 2.25.
  world.StepSeconds(0.5f);
  // Free fall: y = 5 - g t^2 / 2 after 0.5 s (to within a step).
  EXPECT_NEAR(crate.transform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  // Falling 4.75 m takes just under 1 s, so about 3 s remain for the crate to settle and go to
  // sleep.
  world.StepSeconds(3.5f);
  EXPECT_EQ(zone.entries, std::vector<std::string>{"Crate"});
  EXPECT_EQ(crateEars.entries, std::vector<std::string>{"Zone"});
  // The sphere's radius is 0.25, so that is the height of its centre when it lies on the floor.
  EXPECT_NEAR(crate.transform().Position().y, 0.25f, 0.03f);
  EXPECT_TRUE(body.IsSleeping());

  // A push wakes it.
  body.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  // No step has run since the push, so AddForce itself must do the waking.
  EXPECT_FALSE(body.IsSleeping());
}

TEST_F(TriggerAndBodyTest, ATriggerHearsBodiesAtRestAndKinematicOnesWhenItOrTheyMove) {
  GameObject& crate = world.Create("Crate");
  crate.transform().SetPosition({0, 0.25f, 0});
  crate.AddComponent<SphereCollider>().SetRadius(0.25f);
  auto& body = crate.AddComponent<Rigidbody>();
  GameObject& lift = world.Create("Lift");
  lift.transform().SetPosition({-4, 0.5f, 0});
  lift.AddComponent<BoxCollider>();
  lift.AddComponent<Rigidbody>().SetIsKinematic(true);
  // Spans x = 3 to 5, away from the crate at 0 and the lift at -4, so the list must still be empty
  // after the wait.
  TriggerRecorder& zone = Trigger("Zone", {4, 0.5f, 0}, {2, 1, 2});
  world.StepSeconds(3.0f);
  // Without a sleeping crate the next part would not test a body at rest.
  ASSERT_TRUE(body.IsSleeping());
  EXPECT_TRUE(zone.entries.empty());

  // Moved onto the sleeping crate, the zone hears it, and hears nothing more while both stay put.
  zone.transform().SetPosition({0, 0.5f, 0});
  world.StepSeconds(1.0f);
  EXPECT_EQ(zone.entries, std::vector<std::string>{"Crate"});
  // Being noticed by a trigger must not wake the body.
  EXPECT_TRUE(body.IsSleeping());
  // A kinematic body put inside is heard too.
  lift.transform().SetPosition({0, 0.5f, 0.8f});
  world.StepSeconds(0.1f);
  // The lift's centre at z = 0.8 lies inside the zone's range of -1 to 1. The outer parentheses
  // keep the macro from splitting its arguments at the comma between the names.
  EXPECT_EQ(zone.entries, (std::vector<std::string>{"Crate", "Lift"}));
}

TEST_F(TriggerAndBodyTest, ABodyFallsWhicheverOfItAndItsColliderComesFirst) {
  for (const bool bodyFirst : {false, true}) {
    SCOPED_TRACE(bodyFirst ? "body first" : "collider first");
    GameObject& ball = world.Create(bodyFirst ? "Body first" : "Collider first");
    // The balls are 4 m apart, so the first, still falling in the same world, cannot disturb the
    // second.
    ball.transform().SetPosition({bodyFirst ? 2.0f : -2.0f, 5, 0});
    if (bodyFirst) ball.AddComponent<Rigidbody>();
    ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    if (!bodyFirst) ball.AddComponent<Rigidbody>();
    world.StepSeconds(0.5f);
    EXPECT_NEAR(ball.transform().Position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);
  }
}

TEST_F(TriggerAndBodyTest, ForcesChangeVelocityByTheirMode) {
  struct Case {
    ForceMode mode;
    float expected;  // m/s after one step, for 4 units of push on a 2 kg body
  };
  // Force and Acceleration act over time, so their results scale with the step; Impulse and
  // VelocityChange do not. Mass matters only for Force and Impulse, where 4 units on 2 kg give 2.
  const float step = world->Time().FixedDeltaTime();
  const Case cases[] = {
      {ForceMode::Force, 4.0f / 2.0f * step},
      {ForceMode::Acceleration, 4.0f * step},
      {ForceMode::Impulse, 4.0f / 2.0f},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& ball = world.Create("Ball");
    ball.transform().SetPosition({0, 10, 0});
    ball.AddComponent<SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    // Leaves the push as the sole influence on the ball.
    body.SetUseGravity(false);
    body.AddForce({4, 0, 0}, c.mode);
    world->Step(step);
    EXPECT_NEAR(body.Velocity().x, c.expected, 1e-4f);
    // The new velocity applies to the whole step, because velocity is updated before position.
    // Averaging the old and new velocity would give half this distance.
    EXPECT_NEAR(ball.transform().Position().x, c.expected * step, 1e-4f);
    // The next ball starts at the same spot and would otherwise overlap this one.
    world->DestroyImmediate(ball);
  }
}

TEST_F(TriggerAndBodyTest, KinematicBodiesFollowTheirTransformAndPushDynamicOnes) {
  GameObject& pusher = world.Create("Pusher");
  pusher.transform().SetPosition({-2, 0.5f, 0});
  pusher.AddComponent<BoxCollider>();
  auto& kinematic = pusher.AddComponent<Rigidbody>();
  kinematic.SetIsKinematic(true);
  GameObject& crate = world.Create("Crate");
  crate.transform().SetPosition({0, 0.5f, 0});
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>();
  world.StepSeconds(0.2f);

  // 60 moves of 0.05 m take the pusher from x = -2 to 1. Small moves with a step after each let it
  // meet the crate at x = 0 and push it, where one big jump could skip past the contact.
  for (int i = 0; i < 60; ++i) {
    pusher.transform().Translate({0.05f, 0, 0});
    world.Step();
  }
  EXPECT_NEAR(pusher.transform().Position().x, 1.0f, 1e-4f);  // a kinematic body goes where it is put
  EXPECT_GT(crate.transform().Position().x, 1.9f);            // and the crate went ahead of it

  // A ray hits the crate's box and reports the body's transform.
  RaycastHit hit;
  // Cast from x = 10 towards the left, so the crate is met before the pusher behind it.
  ASSERT_TRUE(physics.Raycast({10, 0.5f, 0}, Vectors::Left, hit));
  EXPECT_EQ(hit.transform, &crate.transform());
}

}  // namespace
}  // namespace engine::testing
