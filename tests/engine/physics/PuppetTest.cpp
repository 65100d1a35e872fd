/*
 * Drives a jointed figure of rigid bodies through standing, dying, rising, losing balance and
 * being switched off, and measures how far its bodies are from the pose the animation asks for. A
 * typical test lets the figure settle by stepping the world, changes its state, steps again and
 * checks distances and heights in metres. Targets and bodies share one index, with the pelvis at
 * 0, so the helpers compare them pair by pair. The last tests check that two identical runs end
 * alike and that a bad muscle list is logged and yields no bodies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PuppetBalance.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/PuppetRig.h"

namespace engine::testing {
namespace {

// One past the fixture's highest named layer, 11, so the collisions GameLayers switches off for
// IgnoreEntity do not involve the figure.
constexpr int PuppetLayer = 12;

class PuppetTest : public PhysicsFixture {
 protected:
  // The floor's top is at y = 0, so a body's y is also its height above the floor.
  PuppetTest() { Floor(); }

  Puppet& Figure(const Vector3& feet = Vectors::Zero, PuppetMode mode = PuppetMode::Active) {
    return HumanPuppet(world.world(), "Figure", feet, PuppetLayer, mode);
  }

  // Steps `seconds` and returns the lowest height any body's centre reached.
  static float LowestWhileStepping(TestWorld& testWorld, const Puppet& puppet, float seconds) {
    // Higher than any real position, so the first body sampled replaces it. With no bodies or no
    // frames it is returned as it is.
    float lowest = 1e9f;
    // Adding a half rounds to the nearest frame. A quotient of 59.99 gives 60 frames, where plain
    // truncation would give 59.
    const int frames = static_cast<int>(seconds / TestWorld::FrameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) {
      testWorld.Step();
      // Sampled after every step, so a brief dip below the floor is caught even if the body has
      // come back up by the end.
      for (const Ref<Rigidbody>& body : puppet.Bodies()) lowest = std::min(lowest, body->transform().Position().y);
    }
    return lowest;
  }

  static std::vector<Vector3> Positions(const Puppet& puppet) {
    std::vector<Vector3> positions;
    for (const Ref<Rigidbody>& body : puppet.Bodies()) positions.push_back(body->transform().Position());
    return positions;
  }

  static float LargestMove(const std::vector<Vector3>& before, const std::vector<Vector3>& after) {
    float largest = 0.0f;
    // Entries are matched by index, so both lists must come from the same puppet, and `after` must
    // be at least as long as `before`.
    for (std::size_t i = 0; i < before.size(); ++i) largest = std::max(largest, Distance(before[i], after[i]));
    return largest;
  }

  // The largest distance of a body from where the animation puts it.
  static float LargestErrorFromPose(const Puppet& puppet) {
    // Stays 0 for a puppet without bodies, which looks like a perfect pose.
    float largest = 0.0f;
    for (std::size_t i = 0; i < puppet.Bodies().size(); ++i) {
      largest = std::max(largest, Distance(puppet.TargetPosition(i), puppet.Bodies()[i]->transform().Position()));
    }
    return largest;
  }
};

TEST_F(PuppetTest, AnAliveActivePuppetStandsInTheAnimatedPose) {
  Puppet& puppet = Figure();
  // Asserted first because an empty puppet would pass the error check below with an error of 0.
  ASSERT_EQ(puppet.Bodies().size(), 11u);
  world.StepSeconds(2.0f);
  EXPECT_LT(LargestErrorFromPose(puppet), 0.05f);
}

TEST_F(PuppetTest, KilledItGoesLimpAndComesToRestOnTheFloorWithoutJitter) {
  Puppet& puppet = Figure();
  world.StepSeconds(0.5f);
  puppet.SetState(PuppetState::Dead);

  EXPECT_GT(LowestWhileStepping(world, puppet, 4.0f), 0.02f);  // never through the floor
  const Transform& pelvis = puppet.Bodies()[0]->transform();
  EXPECT_LT(pelvis.Position().y, 0.4f);  // it fell

  // At rest: nothing moves more than a few millimetres over the next second, and the bodies sleep.
  const std::vector<Vector3> settled = Positions(puppet);
  // `settled` was taken before this call, so the next check covers exactly this second, the fifth
  // after death.
  EXPECT_GT(LowestWhileStepping(world, puppet, 1.0f), 0.02f);
  EXPECT_LT(LargestMove(settled, Positions(puppet)), 0.005f);
  EXPECT_TRUE(std::all_of(puppet.Bodies().begin(), puppet.Bodies().end(),
                          [](const Ref<Rigidbody>& body) { return body->IsSleeping(); }));
  // The parts show the bodies, not the animation.
  EXPECT_LT(Distance(puppet.transform().Find("Body/Pelvis")->Position(), pelvis.Position()), 1e-4f);
}

TEST_F(PuppetTest, ResurrectedItRisesBackIntoTheAnimatedPose) {
  Puppet& puppet = Figure();
  puppet.SetState(PuppetState::Dead);
  world.StepSeconds(3.0f);
  // Makes sure the figure really left its pose; otherwise the small error after resurrection would
  // prove nothing.
  ASSERT_GT(LargestErrorFromPose(puppet), 0.5f);

  puppet.Resurrect();
  EXPECT_GT(LowestWhileStepping(world, puppet, 3.0f), 0.02f);
  EXPECT_LT(LargestErrorFromPose(puppet), 0.05f);
}

TEST_F(PuppetTest, OffBalanceItFallsAndThenRegainsItsFooting) {
  Puppet& puppet = Figure();
  auto& balance = puppet.gameObject().AddComponent<PuppetBalance>();
  // The first check comes 2 s after the fall, inside these 3 s. The second comes at 6 s, which
  // leaves about 3 s for getting up.
  balance.SetRegainTime(3.0f);
  world.StepSeconds(0.5f);
  balance.KillStart();
  world.StepSeconds(2.0f);
  EXPECT_FALSE(balance.IsBalanced());
  EXPECT_LT(puppet.Bodies()[0]->transform().Position().y, 0.6f);
  world.StepSeconds(4.0f);
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_LT(LargestErrorFromPose(puppet), 0.05f);
}

TEST_F(PuppetTest, DeadItHasLostItsBalanceAndRegainsItOnlyAfterItLivesAgain) {
  Puppet& puppet = Figure();
  auto& balance = puppet.gameObject().AddComponent<PuppetBalance>();
  balance.SetRegainTime(1.0f);
  int regained = 0;
  // The lambda holds a reference to the local counter, so the world may only be stepped while this
  // test's frame is alive.
  balance.OnRegainBalance.Add([&regained] { ++regained; });
  puppet.SetState(PuppetState::Dead);
  // A blow takes the pins and sends the body flying.
  puppet.Hit(0, 1.0f, {0.0f, 0.0f, 20.0f}, puppet.Bodies()[0]->transform().Position());
  // Read before any step, so the weight must already be zero when Hit returns.
  EXPECT_EQ(puppet.PinWeight(), 0.0f);
  world.StepSeconds(0.1f);
  EXPECT_GT(puppet.Bodies()[0]->Velocity().z, 0.5f);
  // The figure has now been dead for 2.1 s, over twice the regain time, so a timer that ignored
  // death would have fired by now.
  world.StepSeconds(2.0f);
  EXPECT_FALSE(balance.IsBalanced());
  EXPECT_EQ(regained, 0);

  puppet.Resurrect();
  // Brackets the 1 s regain time: nothing at 0.9 s, one call by 1.1 s. The time spent dead must
  // not count towards it.
  world.StepSeconds(0.9f);
  EXPECT_EQ(regained, 0);
  world.StepSeconds(0.2f);
  EXPECT_EQ(regained, 1);
  EXPECT_TRUE(balance.IsBalanced());
  EXPECT_EQ(puppet.PinWeight(), 1.0f);
}

TEST_F(PuppetTest, DisabledItsBodiesFollowTheAnimationAndSwitchedOffTheyLeavePhysics) {
  Puppet& puppet = Figure({0, 0, 0}, PuppetMode::Disabled);
  world.Step();
  puppet.transform().SetPosition({3.0f, 0.0f, 1.0f});
  world.StepSeconds(0.1f);
  EXPECT_TRUE(puppet.Bodies()[0]->IsKinematic());
  // Far tighter than the 0.05 allowed in active mode, because kinematic bodies are placed by the
  // animation and not driven towards it by the simulation.
  EXPECT_LT(LargestErrorFromPose(puppet), 1e-3f);

  puppet.SetEnabled(false);
  // No step runs between the switches and the checks, so leaving physics, coming back and matching
  // the pose must all happen within SetEnabled.
  EXPECT_FALSE(puppet.Bodies()[0]->IsInPhysics());
  puppet.SetEnabled(true);
  EXPECT_TRUE(puppet.Bodies()[0]->IsInPhysics());
  EXPECT_LT(LargestErrorFromPose(puppet), 1e-3f);
}

// A fresh world where a figure is killed mid-stride and falls; the poses after three seconds.
std::vector<Vector3> FallInAFreshWorld() {
  // Each call builds its own world, so nothing can carry over from one run to the next.
  TestWorld fresh;
  fresh->AddSystem<PhysicsWorld>();
  GameObject& floor = fresh.Create("Floor");
  floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor.AddComponent<BoxCollider>().SetSize({40.0f, 1.0f, 40.0f});
  Puppet& puppet = HumanPuppet(fresh.world(), "Figure", Vectors::Zero, PuppetLayer);
  fresh.StepSeconds(0.3f);
  puppet.Bodies()[1]->AddForce({2.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
  puppet.SetState(PuppetState::Dead);
  fresh.StepSeconds(3.0f);
  std::vector<Vector3> positions;
  for (const Ref<Rigidbody>& body : puppet.Bodies()) positions.push_back(body->transform().Position());
  return positions;
}

// The lists are compared with no tolerance given here, so anything that varies between runs, such
// as an order taken from memory addresses, could make this fail.
TEST(PuppetDeterminismTest, TheSameStepsGiveTheSamePoses) { EXPECT_EQ(FallInAFreshWorld(), FallInAFreshWorld()); }

TEST_F(PuppetTest, UnusableMusclesAreReportedAndMakeNoBodies) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*spoil)(std::vector<PuppetMuscle>&);
    const char* message;
  };
  const Case cases[] = {
      {"missing part", [](std::vector<PuppetMuscle>& m) { m[3].part = "Tail"; }, "muscle 3 ('Tail') names a part"},
      {"parent later", [](std::vector<PuppetMuscle>& m) { m[4].parent = "ShinR"; },
       "hangs from 'ShinR', which no earlier muscle moves"},
      {"no mass", [](std::vector<PuppetMuscle>& m) { m[2].mass = 0.0f; }, "needs a positive size and mass"},
      {"second root", [](std::vector<PuppetMuscle>& m) { m[5].parent.clear(); }, "only the first muscle is the root"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new list for each case, so that it holds a single fault and the expected message can be
    // traced to it.
    std::vector<PuppetMuscle> muscles = HumanMuscles();
    c.spoil(muscles);
    // Must exist before the puppet is built, since the messages are expected from the building
    // itself.
    LogCapture log;
    Puppet& puppet = HumanPuppet(world.world(), c.what, Vectors::Zero, PuppetLayer, PuppetMode::Active, muscles);
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_TRUE(log.Contains("the puppet has no bodies"));
    EXPECT_TRUE(puppet.Bodies().empty());
    world.Step();  // and nothing breaks
  }
}

}  // namespace
}  // namespace engine::testing
