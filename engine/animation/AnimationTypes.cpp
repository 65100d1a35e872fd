/*
 * Registers the animation module's classes, from small value types such as keys and conditions up
 * to the clip, the controller and the animator component.
 */
#include "engine/animation/AnimationTypes.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterAnimationTypes(TypeRegistry& registry) {
  // Each string is the name by which content refers to the type, so changing one breaks the files
  // that use it.
  registry.Add<AnimatorParameter>("AnimatorParameter");
  registry.Add<Vector3Key>("Vector3Key");
  registry.Add<ClipTrack>("ClipTrack");
  registry.Add<AnimationEvent>("AnimationEvent");
  registry.Add<AnimationClip>("AnimationClip");
  registry.Add<AnimatorCondition>("AnimatorCondition");
  registry.Add<AnimatorTransition>("AnimatorTransition");
  registry.Add<BlendTreeChild>("BlendTreeChild");
  registry.Add<BlendTree1D>("BlendTree1D");
  registry.Add<AnimatorState>("AnimatorState");
  registry.Add<AnimatorController>("AnimatorController");
  registry.Add<Animator>("Animator");
}

}  // namespace engine
