/*
 * Starts the level once the player has held a press on the target for `_timeToStart`. Update
 * advances a hold timer and then reads the pointer, which starts or resets the timer; StartLevel
 * can also be called directly as an operation.
 */
#include "game/ui/UILevelStarter.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/flow/LevelManager.h"
#include "game/ui/AuthoredReferences.h"

void UILevelStarter::Describe(engine::TypeBuilder<UILevelStarter>& type) {
  type.Field("_castTarget", &UILevelStarter::_castTarget)
      .Field("_timeToStart", &UILevelStarter::_timeToStart)
      .Operation("StartLevel", &UILevelStarter::StartLevel);
}

void UILevelStarter::Awake() {
  _complete = AuthoredReferences::AllSet(*this, "UILevelStarter", {{"_castTarget", bool(_castTarget)}});
}

void UILevelStarter::Update() {
  const LevelManager* level = LevelManager::Instance();
  if (!_complete || !level || level->LevelStarted()) return;
  _holdTimer.Tick(Time().DeltaTime());
  // Tested before the pointer is read, so a new press, which starts the timer further down, is
  // first counted in the next frame.
  if (_holdTimer.Check(_timeToStart)) StartLevel();

  if (!engine::Input::Of(world()).PointerHeld()) {
    // Release clears the mark. Until then a press that began off the target stays invalid, even if
    // it slides onto it.
    _invalidCast = false;
    _holdTimer.Stop();
    _holdTimer.Reset();
  } else if (_invalidCast || !OnCastTarget()) {
    // A hold already under way keeps counting: only a press's start has to be on the target.
    _invalidCast = true;
  } else {
    _holdTimer.Start();
  }
}

bool UILevelStarter::OnCastTarget() {
  engine::EventSystem::Of(world()).RaycastAll(engine::Input::Of(world()).PointerPosition(), _hits);
  // The target must be the sole hit: a button lying over it makes two, and the press does not
  // count.
  return _hits.size() == 1 && &_hits.front()->gameObject() == _castTarget.Get();
}

void UILevelStarter::StartLevel() {
  LevelManager* level = LevelManager::Instance();
  // Repeats Update's test because direct calls do not pass through it; a level already running
  // raises no second event.
  if (!level || level->LevelStarted()) return;
  level->StartLevel();
  OnLevelStarted.Invoke();
}
