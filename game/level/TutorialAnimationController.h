#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// A scripted figure of the tutorial (climbing out of a car, pushing): its clips' root motion
// carries the authored parent along, so the whole prop moves with the animation.
class TutorialAnimationController : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TutorialAnimationController>& type);

  static constexpr std::string_view GetOutTheCarParam = "GetOutTheCar";
  static constexpr std::string_view Push1Param = "Push1";
  static constexpr std::string_view Push2Param = "Push2";

  void TriggerCameOut();
  void TriggerPush1();
  void TriggerPush2();

  void Awake() override;
  void OnDestroy() override;

 private:
  void SetTrigger(std::string_view name);
  void MoveParent(engine::Animator& animator);

  engine::Transform* _parent = nullptr;
  engine::Animator* _animator = nullptr;
};
