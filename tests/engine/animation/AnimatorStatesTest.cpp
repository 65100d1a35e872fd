// The controller's state machine as the game drives it: transitions on each kind of condition,
// trigger consumption, cross-fades, blend weights, events, root motion and the posed rig.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "tests/support/TestWorld.h"

namespace engine {
namespace {

// Builds controllers in code, puts them on a small character and steps a test world frame by frame
// to see what the Animator does. A test usually takes the stock controller, edits its states or
// clips, hands it to Play, then sets parameters and steps. Parameters take effect when the world
// steps, so each check on state, weight or pose follows a step. The fixture's animator pointer is
// null until Play has run.
constexpr float Frame = testing::TestWorld::FrameSeconds;

std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop) {
  return std::make_shared<AnimationClip>(std::move(name), length, loop);
}

// The state starts with no transitions and no blend tree. Whether it loops is decided by its clip.
AnimatorState StateOf(std::string name, std::shared_ptr<const AnimationClip> clip) {
  AnimatorState state;
  state.name = std::move(name);
  state.clip = std::move(clip);
  return state;
}

// A duration of zero switches without a fade. The exit time flag keeps its default, so a caller
// who wants it sets it on the result.
AnimatorTransition To(std::string destination, std::vector<AnimatorCondition> conditions, float duration = 0.0f) {
  AnimatorTransition transition;
  transition.destination = std::move(destination);
  transition.conditions = std::move(conditions);
  transition.duration = duration;
  return transition;
}

// Idle and walk by "Speed", a one-shot attack on "Attack", a death from any state on "OnDead".
std::shared_ptr<AnimatorController> Controller() {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "Test";
  // Each row is name, kind, then the float, integer and boolean defaults, of which the kind
  // selects one. All start at zero or false.
  controller->parameters = {
      {"Speed", AnimatorParameterType::Float, 0.0f, 0, false},
      {"Count", AnimatorParameterType::Int, 0.0f, 0, false},
      {"Flag", AnimatorParameterType::Bool, 0.0f, 0, false},
      {"Attack", AnimatorParameterType::Trigger, 0.0f, 0, false},
      {"OnDead", AnimatorParameterType::Trigger, 0.0f, 0, false},
  };
  controller->parts = {"Leg"};
  // Tests reach the states by index, so the order matters: 0 Idle, 1 Other, 2 Attack, 3 Death.
  // Idle is also where play begins. Nothing leads to Other until a test adds a transition, and
  // Death has no transition of its own out.
  controller->states = {StateOf("Idle", Clip("Idle", 1.0f, true)), StateOf("Other", Clip("Other", 1.0f, true)),
                        StateOf("Attack", Clip("Attack", 0.5f, false)), StateOf("Death", Clip("Death", 1.0f, false))};
  AnimatorTransition back = To("Idle", {}, 0.1f);
  // This transition has no conditions, so the exit time is what holds it back until the attack has
  // played.
  back.hasExitTime = true;
  controller->states[2].transitions = {back};
  controller->states[0].transitions = {To("Attack", {{"Attack", AnimatorConditionMode::If, 0.0f}}, 0.1f)};
  controller->anyStateTransitions = {To("Death", {{"OnDead", AnimatorConditionMode::If, 0.0f}}, 0.2f)};
  return controller;
}

class AnimatorStatesTest : public ::testing::Test {
 protected:
  // Creates a new character on each call and points animator at it. A test that calls this in a
  // loop leaves the earlier characters in the world, where they go on being stepped. The Leg rests
  // at a height of 0.5, the base to which the pose test adds its offsets.
  void Play(std::shared_ptr<const AnimatorController> controller) {
    GameObject& root = world.Create("Character");
    world.Create("Leg", &root.transform()).transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    animator = &root.AddComponent<Animator>();
    animator->SetController(std::move(controller));
  }

  testing::TestWorld world;
  Animator* animator = nullptr;
};

// The setters are plain function pointers, which lambdas without captures convert to, so they can
// reach the animator only through their argument.
struct ConditionCase {
  const char* name;
  AnimatorCondition condition;
  void (*set)(Animator&);  // makes the condition hold
  void (*unset)(Animator&);  // leaves it just short of holding
};

// The unset values sit on the threshold where there is one to miss: Greater 0.5 must not fire at
// exactly 0.5, nor Less -0.5 at -0.5. Integers are compared with a threshold stored as a float.
const ConditionCase ConditionCases[] = {
    {"float greater", {"Speed", AnimatorConditionMode::Greater, 0.5f}, [](Animator& a) { a.SetFloat("Speed", 0.6f); },
     [](Animator& a) { a.SetFloat("Speed", 0.5f); }},
    {"float less", {"Speed", AnimatorConditionMode::Less, -0.5f}, [](Animator& a) { a.SetFloat("Speed", -0.6f); },
     [](Animator& a) { a.SetFloat("Speed", -0.5f); }},
    {"int greater", {"Count", AnimatorConditionMode::Greater, 2.0f}, [](Animator& a) { a.SetInteger("Count", 3); },
     [](Animator& a) { a.SetInteger("Count", 2); }},
    {"int equals", {"Count", AnimatorConditionMode::Equals, 2.0f}, [](Animator& a) { a.SetInteger("Count", 2); },
     [](Animator& a) { a.SetInteger("Count", 1); }},
    {"int not equal", {"Count", AnimatorConditionMode::NotEqual, 0.0f}, [](Animator& a) { a.SetInteger("Count", 4); },
     [](Animator& a) { a.SetInteger("Count", 0); }},
    {"bool if", {"Flag", AnimatorConditionMode::If, 0.0f}, [](Animator& a) { a.SetBool("Flag", true); },
     [](Animator& a) { a.SetBool("Flag", false); }},
    {"bool if not", {"Flag", AnimatorConditionMode::IfNot, 0.0f}, [](Animator& a) { a.SetBool("Flag", false); },
     [](Animator& a) { a.SetBool("Flag", true); }},
    {"trigger", {"Attack", AnimatorConditionMode::If, 0.0f}, [](Animator& a) { a.SetTrigger("Attack"); },
     [](Animator& a) { a.ResetTrigger("Attack"); }},
};

// Uses WithParamInterface because the fixture already derives from testing::Test. TestWithParam
// would bring in a second copy of that base.
class ConditionKinds : public AnimatorStatesTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionKinds, FireTheTransitionOnlyWhenTheyHold) {
  auto controller = Controller();
  // Replaces Idle's own transition, so the Attack trigger leads to Other here.
  controller->states[0].transitions = {To("Other", {GetParam().condition})};
  Play(controller);
  // Must come before the first step. Flag starts false, so the "bool if not" condition already
  // holds and would fire at once.
  GetParam().unset(*animator);
  world.Step(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  GetParam().set(*animator);
  world.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Other");
}

std::string CaseName(const ::testing::TestParamInfo<ConditionCase>& test) {
  std::string name = test.param.name;
  for (char& c : name) c = c == ' ' ? '_' : c;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Animator, ConditionKinds, ::testing::ValuesIn(ConditionCases), CaseName);

TEST_F(AnimatorStatesTest, FiringConsumesItsTriggersAndLeavesOthersSet) {
  Play(Controller());
  animator->SetTrigger("Attack");
  // Both triggers are set in the same frame, so the order in which transitions are tried decides
  // the result.
  animator->SetTrigger("OnDead");  // read only by the death transition, which wins: any-state first
  world.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Death");
  EXPECT_FALSE(animator->GetBool("OnDead"));
  EXPECT_TRUE(animator->GetBool("Attack"));  // no transition that read it has fired

  // A trigger set again while its state plays is not heard there, and not consumed either.
  animator->SetTrigger("OnDead");
  // Five frames are still inside the 0.2 s fade into Death, yet the current state is already
  // reported as the destination.
  world.Step(5);
  EXPECT_EQ(animator->CurrentStateName(), "Death");
  EXPECT_TRUE(animator->GetBool("OnDead"));
}

TEST_F(AnimatorStatesTest, ExitTimeReturnsAOneShotWhenItHasPlayedThrough) {
  Play(Controller());
  animator->SetTrigger("Attack");
  world.Step();
  ASSERT_EQ(animator->CurrentStateName(), "Attack");
  EXPECT_FALSE(animator->GetBool("Attack"));
  // The attack lasts 0.5 s. One frame and 0.45 s leave it just short of the end, and another 0.1 s
  // carries it past.
  world.StepSeconds(0.45f);
  EXPECT_EQ(animator->CurrentStateName(), "Attack");
  world.StepSeconds(0.1f);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorStatesTest, CrossFadeSharesTheWeightLinearlyOverItsDuration) {
  auto controller = Controller();
  Play(controller);
  // The weights are looked up by clip object, so these must be the very clips that are playing.
  // Another call to Controller would make different ones. The local controller keeps them alive.
  const AnimationClip& idle = *controller->states[0].clip;
  const AnimationClip& death = *controller->states[3].clip;
  world.Step();
  EXPECT_FLOAT_EQ(animator->ClipWeight(idle), 1.0f);
  animator->SetTrigger("OnDead");
  for (int frame = 1; frame <= 12; ++frame) {
    world.Step();
    // The fade of 0.2 s takes 12 frames: frame 1 gives about 0.083, frame 6 gives 0.5 and frame 12
    // gives 1. The outgoing clip holds the remainder, so the two sum to one, and the transition
    // ends on the frame that reaches full weight.
    const float expected = std::min(static_cast<float>(frame) * Frame / 0.2f, 1.0f);
    EXPECT_NEAR(animator->ClipWeight(death), expected, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(animator->ClipWeight(idle), 1.0f - expected, 1e-4f) << "frame " << frame;
    EXPECT_EQ(animator->IsInTransition(), expected < 1.0f) << "frame " << frame;
  }
}

TEST_F(AnimatorStatesTest, BlendWeightsFollowTheParameter) {
  auto controller = Controller();
  auto idle = Clip("Idle", 1.0f, true);
  auto walk = Clip("Walk", 1.0f, true);
  auto run = Clip("Run", 0.5f, true);
  AnimatorState locomotion;
  locomotion.name = "Locomotion";
  locomotion.blendTree.parameter = "Speed";
  locomotion.blendTree.children = {{idle, 0.0f}, {walk, 0.5f}, {run, 1.0f}};
  controller->states = {locomotion};
  // The any-state transition leads to Death, which is no longer among the states.
  controller->anyStateTransitions.clear();
  Play(controller);
  struct Case {
    float speed, idle, walk, run;
  };
  // Between two thresholds the weight is shared in proportion: 0.8 lies 0.3 of the way along the
  // 0.5 from walk to run, so run gets 0.6 and walk 0.4. Below the first or above the last
  // threshold the end clip takes it all.
  for (const Case& c : {Case{-1.0f, 1, 0, 0}, Case{0.0f, 1, 0, 0}, Case{0.25f, 0.5f, 0.5f, 0}, Case{0.5f, 0, 1, 0},
                        Case{0.8f, 0, 0.4f, 0.6f}, Case{1.0f, 0, 0, 1}, Case{3.0f, 0, 0, 1}}) {
    SCOPED_TRACE(c.speed);
    animator->SetFloat("Speed", c.speed);
    world.Step();
    EXPECT_NEAR(animator->ClipWeight(*idle), c.idle, 1e-5f);
    EXPECT_NEAR(animator->ClipWeight(*walk), c.walk, 1e-5f);
    EXPECT_NEAR(animator->ClipWeight(*run), c.run, 1e-5f);
  }
  // Blended children share the state's cycle, whose length is the weighted mean of theirs.
  animator->SetFloat("Speed", 0.75f);  // walk and run half each: a 0.75 s cycle
  // Taken as a starting point because normalized time carries on when the blend changes. The cycle
  // is 0.5 * 1 + 0.5 * 0.5 = 0.75 s, so the 45 frames add one full cycle.
  const float before = animator->NormalizedTime();
  world.Step(45);
  EXPECT_NEAR(animator->NormalizedTime() - before, 45.0f * Frame / 0.75f, 1e-3f);
}

TEST_F(AnimatorStatesTest, EventsFireOncePerLoopAtTheirTimeWithTheClipWeight) {
  auto controller = Controller();
  // The state holds its clip as const, but Clip created it as a non-const object, so casting the
  // const away to edit it is allowed.
  auto idle = std::const_pointer_cast<AnimationClip>(controller->states[0].clip);
  // Added before the earlier event on purpose of the check below: names must come out by time, not
  // in the order of adding.
  idle->AddEvent({0.25f, "Step", 0.0f, 0, ""});
  idle->AddEvent({0.0f, "Start", 0.0f, 0, ""});
  Play(controller);
  std::vector<std::string> names;
  std::vector<float> times;
  std::vector<float> weights;
  // The listener stays attached for the whole test and writes to the locals by reference. The time
  // it reads has already moved on to the end of the frame being reported.
  animator->OnAnimationEvent.Add([&](const AnimationEvent& event, const AnimatorClipInfo& info) {
    names.push_back(event.functionName);
    times.push_back(animator->NormalizedTime());
    weights.push_back(info.weight);
  });
  world.StepSeconds(3.0f);
  EXPECT_EQ(names, (std::vector<std::string>{"Start", "Step", "Start", "Step", "Start", "Step"}));
  // Each comes on the first frame that reaches its time.
  for (std::size_t i = 0; i < times.size(); ++i) {
    // The whole part of the time is the loop, so a Step heard at 1.26 belongs at 1.25. The clip
    // lasts one second, which lets a frame's seconds serve as normalized time.
    const float at = std::floor(times[i]) + (names[i] == "Step" ? 0.25f : 0.0f);
    EXPECT_GE(times[i], at);
    EXPECT_LT(times[i], at + Frame + 1e-4f);
    EXPECT_FLOAT_EQ(weights[i], 1.0f);
  }
  // A frame that spans several loops (here by playing fast) reports each pass.
  animator->SetSpeed(150.0f);
  const float from = animator->NormalizedTime();
  names.clear();
  world.Step();
  const float to = animator->NormalizedTime();
  ASSERT_GT(to - from, 2.0f);
  std::size_t passes = 0;
  for (float loop = std::floor(from); loop < to; loop += 1.0f) {
    // An event counts from the frame's start up to but not including its end, so neighbouring
    // frames never report it twice. From 3.0 to 5.5 that gives 3, 3.25, 4, 4.25, 5 and 5.25, six
    // in all. Starting at the floor brings in the loop under way, and the lower bound drops what
    // it has already passed.
    passes += (from <= loop && loop < to) + (from <= loop + 0.25f && loop + 0.25f < to);
  }
  EXPECT_EQ(names.size(), passes);
}

TEST_F(AnimatorStatesTest, RootRotationAccumulatesTheClipsTurnAtAnyFrameRate) {
  for (const float frame : {Frame, 1.0f / 7.0f}) {
    SCOPED_TRACE(frame);
    auto controller = Controller();
    auto idle = std::const_pointer_cast<AnimationClip>(controller->states[0].clip);
    // Forward 1.5 m a loop, unevenly, and a quarter turn.
    idle->SetRootPositionKeys({{0.0f, {0, 0, 0}}, {0.2f, {0, 0, 1.0f}}, {1.0f, {0, 0, 1.5f}}});
    idle->SetRootRotationKeys({{0.0f, {0, 0, 0}}, {1.0f, {0, 90.0f, 0}}});
    Play(controller);
    animator->SetApplyRootMotion(true);
    world.StepSeconds(2.8f, frame);
    // The steps may not add up to exactly 2.8 s, so the expected turn is worked out from the time
    // really played.
    const float played = animator->NormalizedTime();
    ASSERT_NEAR(played, 2.8f, frame);
    // The turn is a quarter per loop, whatever the frame rate.
    const float turned = EulerAngles(animator->transform().Rotation()).y;
    // At 2.8 loops the turn is 252 degrees. If the rotation fell back to the first key at each
    // wrap, only the 72 degrees of the last partial loop would remain.
    EXPECT_NEAR(turned, std::fmod(90.0f * played, 360.0f), 0.5f);
  }
}

TEST_F(AnimatorStatesTest, StraightRootMotionSumsExactlyToTheClipsTravel) {
  for (const float frame : {Frame, 1.0f / 7.0f, 0.3f}) {
    SCOPED_TRACE(frame);
    auto controller = Controller();
    auto idle = std::const_pointer_cast<AnimationClip>(controller->states[0].clip);
    idle->SetRootPositionKeys({{0.0f, {0, 0, 0}}, {0.2f, {0, 0, 1.0f}}, {1.0f, {0, 0, 1.5f}}});
    Play(controller);
    // A quarter turn about Y makes the clip's forward travel run along world X, so Z has to stay
    // at zero.
    animator->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});  // travel is in its own space
    animator->SetApplyRootMotion(true);
    // With 0.3 s frames, seven steps make 2.1 s. The first passes the key at 0.2 and the fourth
    // crosses the end of the loop, where sampling the speed once per frame would miscount.
    world.Step(static_cast<int>(std::lround(2.1f / frame)), frame);
    const float played = animator->NormalizedTime();
    const float wraps = std::floor(played);
    const float within = (played - wraps) * 1.0f;
    // The first metre takes 0.2 s and the last half metre 0.8 s. At 2.1 loops, 0.1 s into the
    // third, this gives 0.5, so the expected distance is 1.5 * 2 + 0.5 = 3.5.
    const float partial = within <= 0.2f ? within / 0.2f : 1.0f + (within - 0.2f) / 0.8f * 0.5f;
    const Vector3 position = animator->transform().Position();
    EXPECT_NEAR(position.x, 1.5f * wraps + partial, 1e-3f);
    EXPECT_NEAR(position.z, 0.0f, 1e-3f);
  }
}

TEST_F(AnimatorStatesTest, PartsArePosedFromTheirRestByTheBlendedClips) {
  auto controller = Controller();
  auto idle = std::const_pointer_cast<AnimationClip>(controller->states[0].clip);
  auto other = std::const_pointer_cast<AnimationClip>(controller->states[1].clip);
  // A track lists position, rotation and scale keys in that order. The single position key holds
  // an offset of 0.1 above the rest height throughout, while the rotation falls from 40 degrees to
  // 0 over the loop, giving 30 after a quarter.
  idle->AddTrack({"Leg", {{0.0f, {0, 0.1f, 0}}}, {{0.0f, {40, 0, 0}}, {1.0f, {0, 0, 0}}}, {}});
  other->AddTrack({"Leg", {}, {}, {{0.0f, {2, 2, 2}}}});
  controller->states[0].transitions = {To("Other", {{"Flag", AnimatorConditionMode::If, 0.0f}}, 0.5f)};
  Play(controller);
  Transform& leg = *animator->Part("Leg");
  world.Step(15);  // a quarter through the loop
  EXPECT_NEAR(leg.LocalPosition().y, 0.6f, 1e-4f);
  EXPECT_NEAR(EulerAngles(leg.LocalRotation()).x, 30.0f, 0.1f);
  EXPECT_NEAR(leg.LocalScale().x, 1.0f, 1e-4f);

  animator->SetBool("Flag", true);
  world.StepSeconds(0.25f);  // half way through the fade: each clip carries half
  // Idle has no scale keys and so contributes the rest scale: half of 1 and half of 2 make 1.5.
  EXPECT_NEAR(leg.LocalScale().x, 1.5f, 0.02f);
  // Other has no position keys, so only half of Idle's 0.1 offset is left on top of 0.5.
  EXPECT_NEAR(leg.LocalPosition().y, 0.55f, 0.002f);
}

TEST_F(AnimatorStatesTest, ARespawnedCharacterStartsAgainInTheDefaultState) {
  Play(Controller());
  animator->SetTrigger("OnDead");
  // Thirty frames are well past the 0.2 s fade, so the character is fully in Death, and the
  // trigger was consumed on the way in. That is why it cannot send the restarted character
  // straight back.
  world.Step(30);
  ASSERT_EQ(animator->CurrentStateName(), "Death");
  animator->gameObject().SetActive(false);
  animator->gameObject().SetActive(true);
  world.Step();
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

}  // namespace
}  // namespace engine
