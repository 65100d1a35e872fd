#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  registry.Add<AnimatorParameter>("AnimatorParameter");
  registry.Add<AnimatorController>("AnimatorController");
  registry.Add<Animator>("Animator");
}

}  // namespace engine
