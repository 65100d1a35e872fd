#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class Canvas;
class RectTransform;
template <class T>
class TypeBuilder;

// A UI element the front end draws in its RectTransform's rect: the base of images and texts.
// A raycast target catches the pointer: presses on it go to the selectable it belongs to (on its
// object or above it) and never reach the elements beneath it.
class Graphic : public Component {
 public:
  static void Describe(TypeBuilder<Graphic>& type);

  const Color& GetColor() const { return _color; }
  void SetColor(const Color& color) { _color = color; }
  bool RaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }

  // The RectTransform on the same object, or null (such a graphic covers nothing).
  RectTransform* GetRectTransform() const;
  Canvas* OwningCanvas() const;

 protected:
  // Only images and texts are made.
  Graphic() = default;

  void OnLiveChanged(bool live) override;

 private:
  Color _color = Colors::White;
  bool _raycastTarget = true;
};

}  // namespace engine
