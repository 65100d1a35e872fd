/*
 * Keeps one finger on the start control while a level waits to begin. Each frame either puts the
 * finger down once, leaves it there, or lifts it when the level has started, is gone, or its
 * control is missing or inactive; _down keeps begin and end touches paired.
 */
#include "app/common/StartControlHolder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UILevelStarter.h"

namespace app {

bool StartControlHolder::BeforeFrame(engine::World& world) {
  const LevelManager* level = LevelManager::Instance();
  if (!level || level->LevelStarted()) {
    _starter = nullptr;
    // The lifted finger stays the primary pointer until the frame ends: another finger that lands
    // now would go unseen.
    return Lift(world);
  }
  if (!_starter) _starter = world.FindObjectOfType<UILevelStarter>();
  const UILevelStarter* starter = _starter.Get();
  const engine::GameObject* target = starter ? starter->CastTarget() : nullptr;
  const engine::RectTransform* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect || !target->ActiveInHierarchy()) {
    Lift(world);
    return false;
  }
  if (!_down) {
    // The spot is kept for EndTouch, so the finger lifts where it landed even if the control has
    // moved.
    _at = rect->ScreenRect().Center();
    engine::Input::Of(world).BeginTouch(_fingerId, _at);
    _down = true;
  }
  return true;
}

bool StartControlHolder::Lift(engine::World& world) {
  if (!_down) return false;
  engine::Input::Of(world).EndTouch(_fingerId, _at);
  _down = false;
  return true;
}

}  // namespace app
