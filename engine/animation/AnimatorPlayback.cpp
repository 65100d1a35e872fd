/*
 * Plays a controller's state machine and lists the clips that make up each frame's pose. Bind
 * resolves names to indices and lays states, transitions and conditions out in flat arrays, so
 * that no name is searched for during play. Advance then picks at most one transition, fires it,
 * moves the cross-fade on and refills `_clips` with weights and spans of play. The bound data
 * points into the controller, which must stay alive and unchanged until the next Bind. The
 * parameter values passed in must be in the controller's order, as the indices refer to it.
 */
#include "engine/animation/AnimatorPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"

namespace engine {

namespace {

// Lets Greater and Less compare both number types with one float threshold. Integers beyond 2^24
// may be rounded: 16777217 compares as 16777216.
float NumberOf(const AnimatorParameterValue& parameter) {
  return parameter.type == AnimatorParameterType::Int ? static_cast<float>(parameter.intValue) : parameter.floatValue;
}

bool Met(const AnimatorCondition& condition, const AnimatorParameterValue& parameter) {
  switch (condition.mode) {
    case AnimatorConditionMode::If: return parameter.boolValue;
    case AnimatorConditionMode::IfNot: return !parameter.boolValue;
    case AnimatorConditionMode::Greater: return NumberOf(parameter) > condition.threshold;
    case AnimatorConditionMode::Less: return NumberOf(parameter) < condition.threshold;
    // lround takes halves away from zero, so a threshold of 2.5 matches 3 and -2.5 matches -3.
    case AnimatorConditionMode::Equals: return parameter.intValue == static_cast<int>(std::lround(condition.threshold));
    case AnimatorConditionMode::NotEqual: return parameter.intValue != static_cast<int>(std::lround(condition.threshold));
  }
  return false;
}

}  // namespace

// A null controller leaves the tables empty and no current state, so Advance lists nothing.
void AnimatorPlayback::Bind(const AnimatorController* controller) {
  _controller = controller;
  _states.clear();
  _transitions.clear();
  _conditionParameters.clear();
  _stateSlots.clear();
  _slots.clear();
  _clips.clear();
  std::size_t largest = 1;
  if (controller) {
    for (const AnimatorState& state : controller->states) {
      BoundState bound;
      bound.firstSlot = static_cast<int>(_stateSlots.size());
      if (state.blendTree.children.empty()) {
        // A null clip takes a slot too. A state thus has at least one clip entry, which Weigh
        // counts on when it writes the first weight.
        _stateSlots.push_back(SlotOf(state.clip.get()));
      } else {
        // An unknown name gives -1, and Weigh then plays the first child at full weight.
        bound.blendParameter = controller->FindParameter(state.blendTree.parameter);
        for (const BlendTreeChild& child : state.blendTree.children) _stateSlots.push_back(SlotOf(child.clip.get()));
      }
      bound.clipCount = static_cast<int>(_stateSlots.size()) - bound.firstSlot;
      largest = std::max(largest, static_cast<std::size_t>(bound.clipCount));
      _states.push_back(bound);
    }
    for (std::size_t i = 0; i < controller->states.size(); ++i) {
      _states[i].firstTransition = static_cast<int>(_transitions.size());
      BindTransitions(controller->states[i].transitions);
      _states[i].transitionCount = static_cast<int>(_transitions.size()) - _states[i].firstTransition;
    }
    // The any-state run must stay last: Choose reads from here to the end of the array.
    _firstAnyTransition = static_cast<int>(_transitions.size());
    BindTransitions(controller->anyStateTransitions);
  }
  _weights.assign(largest, 0.0f);
  // At most two states play at once, so with a widest state of 3 clips, 6 entries are enough and
  // Advance does not have to grow the list.
  _clips.reserve(2 * largest);
  Restart();
}

void AnimatorPlayback::BindTransitions(const std::vector<AnimatorTransition>& transitions) {
  for (const AnimatorTransition& transition : transitions) {
    BoundTransition bound;
    // A pointer into the controller's own vector, not a copy.
    bound.authored = &transition;
    bound.destination = _controller->FindState(transition.destination);
    bound.firstCondition = static_cast<int>(_conditionParameters.size());
    for (const AnimatorCondition& condition : transition.conditions) {
      // Unknown names are stored as -1 rather than skipped, so that condition c stays at
      // firstCondition + c.
      _conditionParameters.push_back(_controller->FindParameter(condition.parameter));
    }
    _transitions.push_back(bound);
  }
}

// Gives equal clips one slot, numbered by first use: walk, run, walk become 0, 1, 0. The search is
// linear but runs only while binding.
int AnimatorPlayback::SlotOf(const AnimationClip* clip) {
  const auto found = std::find(_slots.begin(), _slots.end(), clip);
  if (found != _slots.end()) return static_cast<int>(found - _slots.begin());
  _slots.push_back(clip);
  return static_cast<int>(_slots.size()) - 1;
}

// Goes back to the default state at cycle 0 and drops a running fade. The bound tables are kept,
// so Bind must have filled them first.
void AnimatorPlayback::Restart() {
  _current = Playing{_controller ? _controller->DefaultStateIndex() : -1, 0.0f};
  _previous = Playing{};
  _fadeElapsed = 0.0f;
  _fadeDuration = 0.0f;
  _clips.clear();
}

float AnimatorPlayback::CurrentWeight() const {
  // Fire sets a previous state only for a duration above 0, so the divisor is not zero here.
  return _previous.state < 0 ? 1.0f : std::clamp(_fadeElapsed / _fadeDuration, 0.0f, 1.0f);
}

void AnimatorPlayback::Advance(float deltaTime, std::span<AnimatorParameterValue> parameters) {
  _clips.clear();
  if (_current.state < 0) return;
  // Chosen before time moves on: conditions see this frame's parameters, but exit times see the
  // cycles reached by the end of the last frame.
  if (const BoundTransition* transition = Choose(parameters)) Fire(*transition, parameters);
  float currentWeight = 1.0f;
  if (_previous.state >= 0) {
    // The frame that fires already counts toward the fade: with 0.1 s of fade and frames of 0.02
    // s, the new state starts at weight 0.2.
    _fadeElapsed += deltaTime;
    if (_fadeElapsed >= _fadeDuration) {
      _previous = Playing{};
    } else {
      currentWeight = _fadeElapsed / _fadeDuration;
    }
  }
  // The state being left keeps playing while it fades, and its clips come before the current
  // state's in the list.
  if (_previous.state >= 0) Play(_previous, deltaTime, 1.0f - currentWeight, parameters);
  Play(_current, deltaTime, currentWeight, parameters);
}

// Authored order is priority, as the first transition that holds wins. The result points into the
// bound array and lasts until the next Bind.
const AnimatorPlayback::BoundTransition* AnimatorPlayback::Choose(
    std::span<const AnimatorParameterValue> parameters) const {
  for (std::size_t i = static_cast<std::size_t>(_firstAnyTransition); i < _transitions.size(); ++i) {
    const BoundTransition& transition = _transitions[i];
    // Without this, a condition that stays true would restart its destination on every frame.
    if (transition.destination == _current.state && !transition.authored->canTransitionToSelf) continue;
    if (Holds(transition, parameters)) return &transition;
  }
  // A cross-fade runs to its end before the state's own transitions are heard.
  if (_previous.state >= 0) return nullptr;
  const BoundState& state = _states[static_cast<std::size_t>(_current.state)];
  for (int i = 0; i < state.transitionCount; ++i) {
    const BoundTransition& transition = _transitions[static_cast<std::size_t>(state.firstTransition + i)];
    if (Holds(transition, parameters)) return &transition;
  }
  return nullptr;
}

bool AnimatorPlayback::Holds(const BoundTransition& transition,
                             std::span<const AnimatorParameterValue> parameters) const {
  const AnimatorTransition& authored = *transition.authored;
  if (transition.destination < 0) return false;
  // Cycles count from the entry into the current state, for any-state transitions as well. An exit
  // time of 0.75 on a 2 s clip at speed 1 is reached after 1.5 s.
  if (authored.hasExitTime && _current.cycles < authored.exitTime) return false;
  for (std::size_t c = 0; c < authored.conditions.size(); ++c) {
    const int parameter = _conditionParameters[static_cast<std::size_t>(transition.firstCondition) + c];
    // An unresolved parameter blocks the transition. Fire depends on this, as it uses the same
    // indices without testing them.
    if (parameter < 0 || static_cast<std::size_t>(parameter) >= parameters.size()) return false;
    if (!Met(authored.conditions[c], parameters[static_cast<std::size_t>(parameter)])) return false;
  }
  return true;
}

void AnimatorPlayback::Fire(const BoundTransition& transition, std::span<AnimatorParameterValue> parameters) {
  const AnimatorTransition& authored = *transition.authored;
  for (std::size_t c = 0; c < authored.conditions.size(); ++c) {
    AnimatorParameterValue& parameter =
        parameters[static_cast<std::size_t>(_conditionParameters[static_cast<std::size_t>(transition.firstCondition) + c])];
    if (parameter.type == AnimatorParameterType::Trigger) parameter.boolValue = false;
  }
  // Must run before the current state is overwritten. Without a duration nothing is kept and the
  // change is a cut. If a fade from A to B is interrupted by C, it goes on as B to C and A is
  // dropped at once.
  _previous = authored.duration > 0.0f ? _current : Playing{};
  _current = Playing{transition.destination, 0.0f};
  _fadeElapsed = 0.0f;
  _fadeDuration = authored.duration;
}

float AnimatorPlayback::Weigh(int state, std::span<const AnimatorParameterValue> parameters) {
  const BoundState& bound = _states[static_cast<std::size_t>(state)];
  // The buffer is sized for the widest state, so it is cut down to this one's clips.
  const std::span<float> weights(_weights.data(), static_cast<std::size_t>(bound.clipCount));
  if (bound.blendParameter < 0) {
    std::fill(weights.begin(), weights.end(), 0.0f);
    weights[0] = 1.0f;
  } else {
    const float value = parameters[static_cast<std::size_t>(bound.blendParameter)].floatValue;
    _controller->states[static_cast<std::size_t>(state)].blendTree.Weights(value, weights);
  }
  float length = 0.0f;
  for (int i = 0; i < bound.clipCount; ++i) {
    const AnimationClip* clip = _slots[static_cast<std::size_t>(_stateSlots[static_cast<std::size_t>(bound.firstSlot + i)])];
    if (clip) length += weights[static_cast<std::size_t>(i)] * clip->Length();
  }
  return length;
}

void AnimatorPlayback::Play(Playing& playing, float deltaTime, float weight,
                            std::span<const AnimatorParameterValue> parameters) {
  const float length = Weigh(playing.state, parameters);
  const float from = playing.cycles;
  const float speed = _controller->states[static_cast<std::size_t>(playing.state)].speed;
  // One shared cycle keeps blended clips in step: 0.05 s at speed 1 over 1.25 s adds 0.04. The
  // count is not wrapped at 1, so exit times above one cycle work. With zero length it stands
  // still.
  if (length > 0.0f) playing.cycles += deltaTime * speed / length;
  // Comes after the cycles have moved, so a state without weight still keeps its time.
  if (weight <= 0.0f) return;
  const BoundState& bound = _states[static_cast<std::size_t>(playing.state)];
  for (int i = 0; i < bound.clipCount; ++i) {
    // Tree weights sum to 1, so a state's shares add up to its fade weight, and two fading states
    // together to 1.
    const float share = _weights[static_cast<std::size_t>(i)] * weight;
    const int slot = _stateSlots[static_cast<std::size_t>(bound.firstSlot + i)];
    const AnimationClip* clip = _slots[static_cast<std::size_t>(slot)];
    if (share > 0.0f && clip) _clips.push_back(PlayingClip{clip, share, from, playing.cycles, slot});
  }
}

}  // namespace engine
