/*
 * Describes the controller's data types to the content system, looks up parameters, parts and
 * states by name, and turns a blend parameter into clip weights. Lookups take the first match and
 * give -1 for an unknown name; playback resolves its indices through them. Validate is registered
 * as the controller's check: it walks the asset and hands transitions and clips to two helpers. A
 * mistake is reported with the path of its field and the walk goes on, so one run can list
 * several.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>

#include "engine/animation/AnimationClip.h"
#include "engine/content/AssetCheck.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/TypeBuilder.h"

namespace engine {

namespace {

// Linear search for the first item whose name equals `wanted`. `name` picks the string out of an
// item; the callers' lambdas spell out a reference as return type, because a plain lambda would
// copy the string for every item compared. Validate relies on getting the first match to spot
// duplicates.
template <class T, class Name>
int IndexOf(const std::vector<T>& items, const std::string& wanted, Name name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (name(items[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Builds one step of a field path. Calls nest: "states[2]" grows into
// "states[2].transitions[0].conditions[1]".
std::string Indexed(const std::string& field, std::size_t index) { return field + "[" + std::to_string(index) + "]"; }

// Has to agree with what Met in AnimatorPlayback.cpp reads: If and IfNot look at boolValue, which
// bools and triggers share, Greater and Less convert an Int to float, and Equals and NotEqual look
// at intValue alone, so a Float is refused there.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot:
      return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual:
      return type == AnimatorParameterType::Int;
  }
  // Reached only by a value outside the enum. Without a default case, compilers that check
  // switches over enums can point out a mode added later.
  return false;
}

// The sentence ValidateTransition puts before the parameter's name when ModeFits refuses a pair,
// so the two switches must change together.
const char* ModeUse(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::If:
    case AnimatorConditionMode::IfNot: return "If and IfNot read a Bool or a Trigger";
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less: return "Greater and Less read a Float or an Int";
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEqual: return "Equals and NotEqual read an Int";
  }
  return "";
}

}  // namespace

// A new parameter type needs a name here, and ModeFits must say which modes may read it.
void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
  type.Enum<AnimatorParameterType>({{"Float", AnimatorParameterType::Float},
                                    {"Int", AnimatorParameterType::Int},
                                    {"Bool", AnimatorParameterType::Bool},
                                    {"Trigger", AnimatorParameterType::Trigger}})
      .Field("name", &AnimatorParameter::name)
      .Field("parameterType", &AnimatorParameter::parameterType)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultInt", &AnimatorParameter::defaultInt)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
}

// A new mode needs a name here and a case in ModeFits, in ModeUse and in playback's Met, which
// treats an unlisted mode as not met.
void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
  type.Enum<AnimatorConditionMode>({{"If", AnimatorConditionMode::If},
                                    {"IfNot", AnimatorConditionMode::IfNot},
                                    {"Greater", AnimatorConditionMode::Greater},
                                    {"Less", AnimatorConditionMode::Less},
                                    {"Equals", AnimatorConditionMode::Equals},
                                    {"NotEqual", AnimatorConditionMode::NotEqual}})
      .Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

// canTransitionToSelf is registered for every transition, though playback looks at it only for the
// any-state ones.
void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
  type.Field("destination", &AnimatorTransition::destination)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("duration", &AnimatorTransition::duration)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void BlendTreeChild::Describe(TypeBuilder<BlendTreeChild>& type) {
  type.Field("clip", &BlendTreeChild::clip).Field("threshold", &BlendTreeChild::threshold);
}

void BlendTree1D::Describe(TypeBuilder<BlendTree1D>& type) {
  type.Field("parameter", &BlendTree1D::parameter).Field("children", &BlendTree1D::children);
}

// With thresholds 0, 2 and 6, a value of 3 lies a quarter of the way from 2 to 6 and gives 0,
// 0.75, 0.25; -1 gives 1, 0, 0 and 9 gives 0, 0, 1.
void BlendTree1D::Weights(float value, std::span<float> out) const {
  // The branches below write one or two entries, so the rest must be cleared first; playback
  // passes the same scratch buffer for one state after another.
  std::fill(out.begin(), out.end(), 0.0f);
  // A shorter `out` is not overrun: the last child that fits then acts as the end child.
  const std::size_t count = std::min(children.size(), out.size());
  if (count == 0) return;
  if (value <= children.front().threshold) {
    out[0] = 1.0f;
    return;
  }
  for (std::size_t i = 1; i < count; ++i) {
    if (value < children[i].threshold) {
      // The earlier tests failed, so the value is at or above the previous threshold and below
      // this one. The divisor is therefore above zero, and a value exactly on a threshold gives
      // that child the full weight.
      const float share = (value - children[i - 1].threshold) / (children[i].threshold - children[i - 1].threshold);
      out[i - 1] = 1.0f - share;
      out[i] = share;
      return;
    }
  }
  // At or beyond the last threshold. A NaN value ends here too, since every comparison with it is
  // false.
  out[count - 1] = 1.0f;
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
  type.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("blendTree", &AnimatorState::blendTree)
      .Field("speed", &AnimatorState::speed)
      .Field("transitions", &AnimatorState::transitions);
}

// Validate is private; its address can be taken here because Describe is a member of the same
// type.
void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
  type.Field("name", &AnimatorController::name)
      .Field("parameters", &AnimatorController::parameters)
      .Field("parts", &AnimatorController::parts)
      .Field("states", &AnimatorController::states)
      .Field("anyStateTransitions", &AnimatorController::anyStateTransitions)
      .Field("defaultState", &AnimatorController::defaultState)
      .Check(&AnimatorController::Validate);
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
  return IndexOf(parameters, parameterName, [](const AnimatorParameter& p) -> const std::string& { return p.name; });
}

int AnimatorController::FindPart(const std::string& partName) const {
  return IndexOf(parts, partName, [](const std::string& p) -> const std::string& { return p; });
}

int AnimatorController::FindState(const std::string& stateName) const {
  return IndexOf(states, stateName, [](const AnimatorState& s) -> const std::string& { return s.name; });
}

// Gives -1 without states and also when `defaultState` names none of them; playback then has no
// current state and plays nothing.
int AnimatorController::DefaultStateIndex() const {
  if (states.empty()) return -1;
  return defaultState.empty() ? 0 : FindState(defaultState);
}

void AnimatorController::Validate(AssetCheck& check) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // A name whose first match is not itself repeats an earlier one: for a, b, a the item at 2
    // finds 0 and is reported, while the first a passes.
    if (FindParameter(parameters[i].name) != static_cast<int>(i)) {
      check.Error(Indexed("parameters", i) + ".name", "'" + parameters[i].name + "' is listed twice");
    }
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].empty()) check.Error(Indexed("parts", i), "a part needs the name of its object in the rig");
    if (FindPart(parts[i]) != static_cast<int>(i)) check.Error(Indexed("parts", i), "'" + parts[i] + "' is listed twice");
  }
  // An empty name is allowed, as it stands for the first state.
  if (!defaultState.empty() && FindState(defaultState) < 0) {
    check.Error("defaultState", "no state is called '" + defaultState + "'");
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& state = states[i];
    const std::string field = Indexed("states", i);
    if (state.name.empty()) check.Error(field + ".name", "a state needs a name");
    if (FindState(state.name) != static_cast<int>(i)) check.Error(field + ".name", "'" + state.name + "' is used twice");
    const std::vector<BlendTreeChild>& children = state.blendTree.children;
    // Given both, playback would bind the tree and ignore the clip, hence an error instead of a
    // silent choice.
    if (state.clip && !children.empty()) check.Error(field, "give the state a clip or a blend tree, not both");
    if (!state.clip && children.empty()) check.Error(field, "give the state a clip or a blend tree with children");
    ValidateClip(state.clip.get(), field + ".clip", check);
    if (!children.empty()) {
      // The blend parameter matters only with children. It must be a Float because playback reads
      // its floatValue directly, without converting an Int.
      const int parameter = FindParameter(state.blendTree.parameter);
      if (parameter < 0) {
        check.Error(field + ".blendTree.parameter", "no parameter is called '" + state.blendTree.parameter + "'");
      } else if (parameters[static_cast<std::size_t>(parameter)].parameterType != AnimatorParameterType::Float) {
        check.Error(field + ".blendTree.parameter", "'" + state.blendTree.parameter + "' must be a Float to blend by");
      }
    }
    for (std::size_t c = 0; c < children.size(); ++c) {
      const std::string child = Indexed(field + ".blendTree.children", c);
      if (!children[c].clip) check.Error(child + ".clip", "each child of a blend tree needs a clip");
      ValidateClip(children[c].clip.get(), child + ".clip", check);
      // Written as a negated "greater" so that a NaN threshold is refused along with equal and
      // falling ones.
      if (c > 0 && !(children[c].threshold > children[c - 1].threshold)) {
        check.Error(child + ".threshold", "thresholds must rise from child to child");
      }
    }
    for (std::size_t t = 0; t < state.transitions.size(); ++t) {
      ValidateTransition(state.transitions[t], Indexed(field + ".transitions", t), check);
    }
  }
  for (std::size_t t = 0; t < anyStateTransitions.size(); ++t) {
    ValidateTransition(anyStateTransitions[t], Indexed("anyStateTransitions", t), check);
  }
}

// Serves both the states' own transitions and the any-state ones; `field` is the path of the
// transition, to which the errors add the member at fault.
void AnimatorController::ValidateTransition(const AnimatorTransition& transition, const std::string& field,
                                            AssetCheck& check) const {
  if (FindState(transition.destination) < 0) {
    check.Error(field + ".destination", "no state is called '" + transition.destination + "'");
  }
  if (transition.conditions.empty() && !transition.hasExitTime) {
    check.Error(field, "with neither conditions nor an exit time it would fire on every frame");
  }
  // Zero is allowed: playback then cuts straight to the destination.
  if (transition.duration < 0.0f) check.Error(field + ".duration", "a cross-fade cannot last less than 0 s");
  for (std::size_t c = 0; c < transition.conditions.size(); ++c) {
    const AnimatorCondition& condition = transition.conditions[c];
    const std::string place = Indexed(field + ".conditions", c);
    const int parameter = FindParameter(condition.parameter);
    // The unknown name must be ruled out first, because the next test uses the index to read the
    // parameter's type.
    if (parameter < 0) {
      check.Error(place + ".parameter", "no parameter is called '" + condition.parameter + "'");
    } else if (!ModeFits(condition.mode, parameters[static_cast<std::size_t>(parameter)].parameterType)) {
      check.Error(place + ".mode", std::string(ModeUse(condition.mode)) + "; '" + condition.parameter + "' is another kind");
    }
  }
}

// Checks that the parts a clip moves are known to this controller. A null clip passes quietly: a
// state with a blend tree has none, and Validate itself reports the ones that are needed.
void AnimatorController::ValidateClip(const AnimationClip* clip, const std::string& field, AssetCheck& check) const {
  if (!clip) return;
  // The track lies in the clip's asset while the error is filed under the controller's field, so
  // the message names the clip as well.
  const std::string named = "clip " + check.Assets().PathOf(*clip);
  for (std::size_t t = 0; t < clip->Tracks().size(); ++t) {
    const std::string& part = clip->Tracks()[t].part;
    if (FindPart(part) < 0) {
      check.Error(field, named + ": " + Indexed("tracks", t) + ".part: '" + part + "' is not one of the controller's parts");
    }
  }
}

}  // namespace engine
