#pragma once

#include "engine/content/AuthoredEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Fires when pressed and released over it while interactable: first OnClick, which game code
// listens to, then the calls authored in its click event.
class Button final : public Selectable {
 public:
  static void Describe(TypeBuilder<Button>& type);

  Event<> OnClick;

  // The calls authored for a click, for a front end that looks for a control by what it does
  // (the key that presses the pause button).
  const AuthoredEvent& AuthoredClick() const { return _onClick; }

 protected:
  void OnPointerClick() override;

 private:
  AuthoredEvent _onClick;
};

}  // namespace engine
