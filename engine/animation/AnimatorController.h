#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AnimationClip;
class AssetCheck;
template <class T>
class TypeBuilder;

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

// One parameter an authored controller exposes to code. Only the default of its own type is used.
// (Not called "type": content keeps that key for the class of an asset or sub-object.)
struct AnimatorParameter {
  static void Describe(TypeBuilder<AnimatorParameter>& type);

  std::string name;
  AnimatorParameterType parameterType = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;  // also for triggers: set from the start
};

// If and IfNot read bools and triggers; Greater and Less read floats and integers; Equals and
// NotEqual read integers (the threshold rounded to the nearest whole number).
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  static void Describe(TypeBuilder<AnimatorCondition>& type);

  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// A way out of a state (or, in anyStateTransitions, out of whatever plays). It fires on the first
// frame its conditions all hold and, with an exit time, once the state has played that many
// cycles (1 = its whole length once). Firing consumes the triggers among its conditions and starts
// a cross-fade of `duration` seconds into the destination.
struct AnimatorTransition {
  static void Describe(TypeBuilder<AnimatorTransition>& type);

  std::string destination;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;   // in cycles of the state
  float duration = 0.1f;   // seconds of cross-fade
  bool canTransitionToSelf = false;  // any-state transitions only: may restart the playing state
};

// A child of a 1-D blend tree: its clip is at full weight when the parameter equals the threshold.
struct BlendTreeChild {
  static void Describe(TypeBuilder<BlendTreeChild>& type);

  std::shared_ptr<const AnimationClip> clip;
  float threshold = 0.0f;
};

// Clips blended by one float parameter: between two neighbouring thresholds the two children
// share the weight linearly, outside the range the end child has it all. Children play in step:
// they share the state's cycle, whose length is the weighted mean of theirs.
struct BlendTree1D {
  static void Describe(TypeBuilder<BlendTree1D>& type);

  std::string parameter;
  std::vector<BlendTreeChild> children;  // thresholds ascending

  // The children's weights at `value` into `out` (one per child; they sum to 1).
  void Weights(float value, std::span<float> out) const;
};

struct AnimatorState {
  static void Describe(TypeBuilder<AnimatorState>& type);

  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // either a clip...
  BlendTree1D blendTree;                       // ...or a blend tree with children
  float speed = 1.0f;
  std::vector<AnimatorTransition> transitions;
};

// An authored animation controller (a data asset): the parameters that code sets and reads, the
// parts of the rig its clips move (found by name under the animator), and a state machine that
// starts in `defaultState` (the first state when empty). Any-state transitions are checked before
// the playing state's own, every frame, even during a cross-fade.
struct AnimatorController {
  static void Describe(TypeBuilder<AnimatorController>& type);

  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<std::string> parts;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;
  std::string defaultState;

  // Indices into `parameters`, `parts` and `states`, or -1.
  int FindParameter(const std::string& parameterName) const;
  int FindPart(const std::string& partName) const;
  int FindState(const std::string& stateName) const;
  int DefaultStateIndex() const;

 private:
  void Validate(AssetCheck& check) const;
  void ValidateTransition(const AnimatorTransition& transition, const std::string& field, AssetCheck& check) const;
  void ValidateClip(const AnimationClip* clip, const std::string& field, AssetCheck& check) const;
};

}  // namespace engine
