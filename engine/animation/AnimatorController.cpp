#include "engine/animation/AnimatorController.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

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

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
  type.Field("name", &AnimatorController::name).Field("parameters", &AnimatorController::parameters);
}

}  // namespace engine
