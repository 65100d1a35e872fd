#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
struct AnimationEvent;
struct AnimatorClipInfo;
template <class T>
class TypeBuilder;
}  // namespace engine

// Turns the "TriggerStep" events of an animated character's walk and run clips into steps. Of
// two blended walk cycles only the dominant one (weight above one half) makes steps, so a blend
// does not step twice.
class FootstepsReader final : public engine::Behaviour {
 public:
  static constexpr const char* StepEventName = "TriggerStep";

  static void Describe(engine::TypeBuilder<FootstepsReader>& type);

  engine::Event<> OnStep;

  void TriggerStep(const engine::AnimatorClipInfo& clip);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleAnimationEvent(const engine::AnimationEvent& event, const engine::AnimatorClipInfo& clip);

  engine::Ref<engine::Animator> _animator;
};
