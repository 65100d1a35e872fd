/*
 * Each frame a goal is chosen anew and projected to the screen, and the arrow is hidden, laid over
 * the goal or set at the edge. Awake and Start collect the candidates once, and CurrentGoal picks
 * among them on every call, so a death or an activation changes the goal without any event.
 * SetTarget ends that search and makes the given object the only goal.
 */
#include "game/ui/UIPointer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/MomBehaviour.h"
#include "game/level/FinishTrigger.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/ScreenEdgePlacement.h"

using namespace engine;

void UIPointer::Describe(TypeBuilder<UIPointer>& type) {
  // SetTarget is overloaded, so the cast below picks the GameObject version; a bare member pointer
  // would be ambiguous.
  type.Field("_pointer", &UIPointer::_pointer)
      .Field("_borderSize", &UIPointer::_borderSize)
      .Field("_topClearance", &UIPointer::_topClearance)
      .Field("_disableReachingTarget", &UIPointer::_disableReachingTarget)
      .Field("_autofindFinish", &UIPointer::_autofindFinish)
      .Operation("SetTarget", static_cast<void (UIPointer::*)(GameObject*)>(&UIPointer::SetTarget));
}

void UIPointer::Awake() {
  if (_autofindFinish) {
    if (FinishTrigger* finish = world().FindObjectOfType<FinishTrigger>(true)) _finish = &finish->gameObject();
  }
  _player = PlayerBehaviour::Instance();
}

void UIPointer::Start() {
  // A SetTarget that came before Start has already cleared the flag, and the mothers are then not
  // searched for.
  if (!_autofindFinish) return;
  std::vector<MomBehaviour*> mothers;
  world().FindObjectsOfType(mothers, true);
  _mothers.assign(mothers.begin(), mothers.end());
}

void UIPointer::SetTarget(Transform* target) {
  _target = target ? &target->gameObject() : nullptr;
  // Null counts as a choice too: the automatic search stays off and Update hides the arrow.
  _autofindFinish = false;
}

void UIPointer::SetTarget(GameObject* target) { SetTarget(target ? &target->transform() : nullptr); }

GameObject* UIPointer::CurrentGoal() const {
  if (!_autofindFinish) return _target.Get();
  GameObject* finish = _finish.Get();
  if (finish && finish->ActiveInHierarchy()) return finish;
  // With the finish off and the mothers dead, alive, alive, the second is returned. One without
  // stats is passed over like a dead one.
  for (const Ref<MomBehaviour>& mother : _mothers) {
    if (const MomBehaviour* mom = mother.Get(); mom && mom->Stats() && !mom->Stats()->IsDead()) return &mom->gameObject();
  }
  return finish;
}

Transform* UIPointer::Target() const {
  GameObject* goal = CurrentGoal();
  return goal ? &goal->transform() : nullptr;
}

bool UIPointer::ArrowShown() const { return _pointer && _pointer->gameObject().ActiveSelf(); }

void UIPointer::ShowArrow(bool shown) {
  if (RectTransform* pointer = _pointer.Get()) pointer->gameObject().SetActive(shown);
}

void UIPointer::Update() {
  const Transform* target = Target();
  const Camera* camera = Camera::Main(world());
  if (!target || !camera || !_pointer) {
    ShowArrow(false);
    return;
  }
  const Vector3 position = target->Position();
  const Vector3 screen = camera->WorldToScreenPoint(position);
  if (!ScreenEdgePlacement::IsOffScreen(screen, Margins(), camera->PixelWidth(), camera->PixelHeight())) {
    if (_disableReachingTarget) {
      ShowArrow(false);
      return;
    }
    ShowArrow(true);
    // Over the goal the arrow has a fixed angle; only the edge placement below computes one from
    // the direction to the goal.
    ScreenEdgePlacement::Place(*_pointer, camera->ScreenToViewportPoint(screen), -90.0f);
    return;
  }
  ShowArrow(true);
  // The player is looked up only in Awake; while that reference is empty, the angle is measured
  // from the camera's position.
  const Vector3 from = _player ? _player->transform().Position() : camera->transform().Position();
  ScreenEdgePlacement::Place(*_pointer, ScreenEdgePlacement::EdgeViewportPoint(*camera, screen, Margins()),
                             ScreenEdgePlacement::ArrowAngle(from, position));
}
