// Particle systems as effects code drives them: play, stop, children, bursts and cycles.
#include <gtest/gtest.h>

#include "engine/render/DebugLines.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // A steady emitter: 60 particles a second, each living 1 s.
  ParticleSystem& MakeEmitter(const std::string& name, Transform* parent = nullptr) {
    ParticleSystem& system = world.Create(name, parent).AddComponent<ParticleSystem>();
    system.SetRateOverTime(60.0f);
    system.SetStartLifetime({1.0f, 1.0f});
    return system;
  }

  testing::TestWorld world;
};

TEST_F(ParticleSystemTest, StoppingEmissionKeepsLiveParticlesUntilTheyExpire) {
  ParticleSystem& system = MakeEmitter("Smoke");  // plays on awake
  world.StepSeconds(0.9f);
  ASSERT_TRUE(system.IsPlaying());
  const std::size_t live = system.ParticleCount();
  EXPECT_NEAR(static_cast<double>(live), 54.0, 2.0);

  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_FALSE(system.IsEmitting());
  EXPECT_FALSE(system.IsStopped());  // its particles are still out there
  EXPECT_EQ(system.ParticleCount(), live);
  world.StepSeconds(0.25f);
  EXPECT_LT(system.ParticleCount(), live);  // the oldest have died, none has been born
  EXPECT_GT(system.ParticleCount(), 0u);
  world.StepSeconds(0.8f);
  EXPECT_EQ(system.ParticleCount(), 0u);
  EXPECT_TRUE(system.IsStopped());

  // Stopping with clearing ends them at once; playing again starts a new cycle.
  system.Play();
  world.StepSeconds(0.5f);
  EXPECT_TRUE(system.IsEmitting());
  system.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(system.IsStopped());
  EXPECT_EQ(system.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, CallsWithChildrenReachTheWholeEffect) {
  ParticleSystem& root = MakeEmitter("Blood");
  ParticleSystem& child = MakeEmitter("Drops", &root.transform());
  ParticleSystem& grandchild = MakeEmitter("Mist", &child.transform());
  world.Step();
  root.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  for (ParticleSystem* system : {&root, &child, &grandchild}) EXPECT_TRUE(system->IsStopped());

  root.Play(false);
  EXPECT_TRUE(root.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  root.Restart();  // back to the start of the cycle, children too
  world.Step();
  for (ParticleSystem* system : {&root, &child, &grandchild}) {
    EXPECT_TRUE(system->IsEmitting());
    EXPECT_EQ(system->ParticleCount(), 1u);
  }
}

TEST_F(ParticleSystemTest, BurstsAndAOneShotCycle) {
  ParticleSystem* made = nullptr;
  {
    // Authored values are all in place before the system wakes, as when content builds it.
    World::ActivationBatch batch(world.world());
    GameObject& object = world.Create("Explosion");
    made = &object.AddComponent<ParticleSystem>();
    object.transform().SetPosition({0.0f, 5.0f, 0.0f});
    made->SetPlayOnAwake(false);
    made->SetLooping(false);
    made->SetDuration(0.5f);
    made->SetRateOverTime(0.0f);
    made->SetBursts({{0.0f, 40}, {0.25f, 10}});
    made->SetMaxParticles(45);
    made->SetStartLifetime({0.8f, 1.0f});
    made->SetStartSpeed({0.0f, 0.0f});
    made->SetShapeRadius(0.0f);  // all from one point
    made->SetGravityModifier(1.0f);
    made->SetSimulationSpace(ParticleSpace::World);
    made->SetStartColor(Colors::Red);
  }
  ParticleSystem& system = *made;
  EXPECT_FALSE(system.IsPlaying());
  system.Play();
  world.Step();
  EXPECT_EQ(system.ParticleCount(), 40u);
  world.StepSeconds(0.3f);
  EXPECT_EQ(system.ParticleCount(), 45u);  // the second burst, cut at the limit
  for (const Particle& particle : system.Particles()) {
    EXPECT_LT(particle.position.y, 5.0f);  // falling from where they were born
    EXPECT_GT(particle.position.y, 3.0f);
    EXPECT_EQ(particle.color, Colors::Red);
  }
  world.StepSeconds(0.4f);
  EXPECT_FALSE(system.IsEmitting());  // the cycle is over
  EXPECT_TRUE(system.IsPlaying());    // until its last particle dies
  world.StepSeconds(0.6f);
  EXPECT_FALSE(system.IsPlaying());
  EXPECT_TRUE(system.IsStopped());
}

TEST(DebugLinesTest, LinesLastTheirDuration) {
  testing::TestWorld world;
  DebugLines& lines = RenderSystem::Of(world.world()).Lines();
  world.Step();
  lines.DrawLine(Vectors::Zero, Vectors::Forward, Colors::Green, 0.5f);
  lines.DrawRay(Vectors::Zero, Vectors::Up, Colors::Red);  // this frame only
  world.Step();
  EXPECT_EQ(lines.Lines().size(), 2u);
  world.Step();
  ASSERT_EQ(lines.Lines().size(), 1u);
  EXPECT_EQ(lines.Lines()[0].color, Colors::Green);
  world.Step(29);  // 0.5 s after the frame it was drawn in
  EXPECT_EQ(lines.Lines().size(), 1u);
  world.Step();
  EXPECT_TRUE(lines.Lines().empty());
}

}  // namespace
}  // namespace engine
