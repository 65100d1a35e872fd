#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace engine {

class AnimationClip;

// The live value of one controller parameter in an animator.
struct AnimatorParameterValue {
  int id = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float floatValue = 0.0f;
  float dampVelocity = 0.0f;
  int intValue = 0;
  bool boolValue = false;  // also a trigger's state
  const std::string* name = nullptr;  // in the controller, which the animator keeps alive
};

// What an animation event's listeners learn of the clip that sent it.
struct AnimatorClipInfo {
  const AnimationClip* clip = nullptr;
  float weight = 0.0f;  // the clip's share of this frame's pose
};

// A clip that plays this frame: its share of the pose (all shares sum to 1), the span of play the
// frame covered, in cycles of the clip (from inclusive, to exclusive), and its slot among the
// controller's distinct clips.
struct PlayingClip {
  const AnimationClip* clip = nullptr;
  float weight = 0.0f;
  float fromCycles = 0.0f;
  float toCycles = 0.0f;
  int slot = 0;
};

// The state machine of one animator over its controller: which state plays, how far, which
// transition fires, and how a cross-fade shares the weight. It knows nothing of parts and poses;
// each frame it lists the clips that play, which the animator samples.
//
// A transition that fires during a cross-fade (only any-state ones can) drops the state faded
// from and fades from the state faded to.
class AnimatorPlayback {
 public:
  // Prepares for `controller` (null for none): every buffer a frame needs is made here.
  void Bind(const AnimatorController* controller);
  // Back to the default state at its start, with no cross-fade.
  void Restart();
  // One frame of `deltaTime` seconds (already scaled by the animator's speed): at most one
  // transition fires, consuming its triggers, then the states advance.
  void Advance(float deltaTime, std::span<AnimatorParameterValue> parameters);

  std::span<const PlayingClip> Clips() const { return _clips; }
  // The distinct clips of the controller, by slot.
  std::span<const AnimationClip* const> Slots() const { return _slots; }

  // -1 without states.
  int CurrentState() const { return _current.state; }
  // The state faded from, or -1 when no cross-fade runs.
  int PreviousState() const { return _previous.state; }
  // Cycles the current state has played since it was entered (not wrapped).
  float NormalizedTime() const { return _current.cycles; }
  // The current state's share of the pose: rises from 0 to 1 over a cross-fade.
  float CurrentWeight() const;

 private:
  struct Playing {
    int state = -1;
    float cycles = 0.0f;
  };
  struct BoundTransition {
    const AnimatorTransition* authored = nullptr;
    int destination = -1;
    int firstCondition = 0;  // into _conditionParameters, one per authored condition
  };
  struct BoundState {
    int firstTransition = 0;
    int transitionCount = 0;
    int blendParameter = -1;
    int firstSlot = 0;  // into _stateSlots: the slot of each clip, in child order
    int clipCount = 0;
  };

  void BindTransitions(const std::vector<AnimatorTransition>& transitions);
  int SlotOf(const AnimationClip* clip);
  const BoundTransition* Choose(std::span<const AnimatorParameterValue> parameters) const;
  bool Holds(const BoundTransition& transition, std::span<const AnimatorParameterValue> parameters) const;
  void Fire(const BoundTransition& transition, std::span<AnimatorParameterValue> parameters);
  // Fills _weights with the state's clip weights and returns the length of its cycle in seconds.
  float Weigh(int state, std::span<const AnimatorParameterValue> parameters);
  void Play(Playing& playing, float deltaTime, float weight, std::span<const AnimatorParameterValue> parameters);

  const AnimatorController* _controller = nullptr;
  std::vector<BoundState> _states;
  std::vector<BoundTransition> _transitions;
  std::vector<int> _conditionParameters;
  std::vector<int> _stateSlots;
  std::vector<const AnimationClip*> _slots;
  int _firstAnyTransition = 0;

  Playing _current;
  Playing _previous;
  float _fadeElapsed = 0.0f;
  float _fadeDuration = 0.0f;

  std::vector<float> _weights;       // scratch, sized for the largest blend tree
  std::vector<PlayingClip> _clips;   // reserved for two states' clips
};

}  // namespace engine
