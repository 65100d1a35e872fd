/*
 * Draws the on-screen stick where the player's input has its centre. Each LateUpdate either hides
 * the base, when a reference, a centre or a held pointer is missing, or places the base at the
 * centre and the knob toward the pointer. It only reads the input and does not steer the player.
 */
#include "game/ui/JoystickUI.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/math/Vector.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerBehaviour.h"
#include "game/player/PlayerInput.h"

using namespace engine;

void JoystickUI::Describe(TypeBuilder<JoystickUI>& type) {
  type.Field("_base", &JoystickUI::_base).Field("_knob", &JoystickUI::_knob).Field("_knobReach", &JoystickUI::_knobReach);
}

void JoystickUI::Show(bool shown) {
  if (RectTransform* base = _base.Get()) base->gameObject().SetActive(shown);
}

void JoystickUI::LateUpdate() {
  // Tried again each frame until a player with a PlayerInput exists.
  if (!_input) {
    const PlayerBehaviour* player = PlayerBehaviour::Instance();
    _input = player ? player->GetComponent<PlayerInput>() : nullptr;
  }
  const PlayerInput* input = _input.Get();
  RectTransform* base = _base.Get();
  RectTransform* knob = _knob.Get();
  if (!input || !base || !knob || !input->HasCentre() || !Input::Of(world()).PointerHeld()) {
    Show(false);
    return;
  }
  Show(true);
  const Screen& screen = Screen::Of(world());
  const Vector2 size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
  const Vector2 centre = input->CentreScreenPoint();
  // Anchors are fractions of the parent, here taken as the whole screen: (480, 270) on 1920 by
  // 1080 becomes (0.25, 0.25). Equal anchors with no offset put the base on that point.
  base->SetAnchorMin(centre / size);
  base->SetAnchorMax(centre / size);
  base->SetAnchoredPosition(Vector2(0.0f));
  const Canvas* canvas = base->OwningCanvas();
  const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
  // Screen pixels become canvas units: at a scale factor of 2, a drag of 120 pixels is 60 units.
  const Vector2 drag = (Input::Of(world()).PointerPosition() - centre) / pixelsPerUnit;
  // The knob is the base's child, centred on it.
  const float length = std::hypot(drag.x, drag.y);
  // A longer drag is shortened to the reach but keeps its direction: with a reach of 50, (60, 80)
  // has length 100 and becomes (30, 40).
  knob->SetAnchoredPosition(length > _knobReach ? drag * (_knobReach / length) : drag);
}
