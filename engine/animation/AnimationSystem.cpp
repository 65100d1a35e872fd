/*
 * Reads the frame's delta time once and hands it to Evaluate of the animators in the list.
 */
#include "engine/animation/AnimationSystem.h"

#include "engine/animation/Animator.h"
#include "engine/core/FrameTime.h"

namespace engine {

void AnimationSystem::AfterLateUpdate(const FrameTime& time) {
  const float deltaTime = time.DeltaTime();
  _animators.ForEach([deltaTime](Animator& animator) { animator.Evaluate(deltaTime); });
}

}  // namespace engine
