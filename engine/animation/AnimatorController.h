#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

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

// An authored animation controller (a data asset), as far as the logic sees it: the parameters
// that code sets and reads. Its states and clips are the front end's business.
struct AnimatorController {
  static void Describe(TypeBuilder<AnimatorController>& type);

  std::string name;
  std::vector<AnimatorParameter> parameters;
};

}  // namespace engine
