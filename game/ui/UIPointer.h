#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ScreenEdgePlacement.h"

class MomBehaviour;
class PlayerBehaviour;

namespace engine {
class GameObject;
class RectTransform;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

// The goal pointer: an arrow at the screen's edge toward the level's goal while the camera does
// not show it, and (unless _disableReachingTarget) over it while it does. Finding the goal by
// itself, it points at the level's finish while that is switched on, else at the first living
// mother, else at the finish that is still switched off; so once the mother falls in a level
// whose helicopter then comes, it switches to the finish.
class UIPointer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIPointer>& type);

  void Awake() override;
  void Start() override;
  void Update() override;

  void SetTarget(engine::Transform* target);
  // For authored events that name an object, such as the tutorial's next waypoint.
  void SetTarget(engine::GameObject* target);
  // Where the arrow points now, or null.
  engine::Transform* Target() const;
  bool ArrowShown() const;

 private:
  ScreenEdgePlacement::Margins Margins() const { return {_borderSize, _topClearance}; }
  engine::GameObject* CurrentGoal() const;
  void ShowArrow(bool shown);

  engine::Ref<engine::RectTransform> _pointer;
  float _borderSize = 50.0f;  // screen pixels
  float _topClearance = 0.0f;  // share of the screen's height kept clear at the top, for the HUD
  bool _disableReachingTarget = true;
  bool _autofindFinish = true;
  engine::Ref<engine::GameObject> _target;
  engine::Ref<engine::GameObject> _finish;
  std::vector<engine::Ref<MomBehaviour>> _mothers;
  engine::Ref<PlayerBehaviour> _player;
};
