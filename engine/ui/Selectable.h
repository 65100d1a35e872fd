#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

// A UI element that takes pointer presses: buttons, toggles, sliders, input fields. The press
// comes from the event system when the topmost raycast target under the pointer belongs to it
// (is on its object or below it). While not interactable it still catches presses, and ignores
// them, just as a greyed button does under a finger.
class Selectable : public Component {
 public:
  static void Describe(TypeBuilder<Selectable>& type);

  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable);
  // Interactable and live.
  bool IsInteractable() const { return _interactable && IsLive(); }
  // Held down by the pointer (the front end may draw it pressed).
  bool IsPressed() const { return _pressed; }

 protected:
  friend class EventSystem;

  // Only the concrete elements are made.
  Selectable() = default;

  // Screen positions in pixels. A click is a release over the element that was pressed, with
  // no scroll drag in between.
  virtual void OnPointerDown(const Vector2& /*position*/) {}
  virtual void OnPointerUp(const Vector2& /*position*/) {}
  virtual void OnPointerClick() {}
  // Only for elements that follow the pointer while held (sliders).
  virtual bool HandlesDrag() const { return false; }
  virtual void OnDrag(const Vector2& /*position*/) {}
  // The event system's current selection: the last element pressed.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void OnLiveChanged(bool live) override;

 private:
  bool _interactable = true;
  bool _pressed = false;
};

}  // namespace engine
