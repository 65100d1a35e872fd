#pragma once

#include "engine/core/Event.h"
#include "game/level/SphereTrigger.h"

// The level's finish (the helicopter). Content binds its OnTriggered to TriggerFinish, which tells
// the code listeners: the helicopter goal and the tutorial.
class FinishTrigger : public SphereTrigger {
 public:
  static void Describe(engine::TypeBuilder<FinishTrigger>& type);

  engine::Event<> OnTriggeredAction;

  void TriggerFinish() { OnTriggeredAction.Invoke(); }
};
