#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {

class RectTransform;
template <class T>
class TypeBuilder;

// Scrolls a content rect inside the viewport (this object's rect) when the pointer drags over
// it, even when the press began on a button in the content: once the pointer has moved further
// than the event system's drag threshold, the press turns into a scroll and clicks nothing. The
// content is kept covering the viewport (or at its top-left when it is smaller).
//
// Normalized positions run from 0 (left, bottom) to 1 (right, top); OnValueChanged fires with
// them whenever the content moves.
class ScrollRect final : public Component {
 public:
  static void Describe(TypeBuilder<ScrollRect>& type);

  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content) { _content = content; }
  bool Horizontal() const { return _horizontal; }
  void SetHorizontal(bool horizontal) { _horizontal = horizontal; }
  bool Vertical() const { return _vertical; }
  void SetVertical(bool vertical) { _vertical = vertical; }

  Vector2 NormalizedPosition() const;
  void SetNormalizedPosition(const Vector2& position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float position);
  void SetHorizontalNormalizedPosition(float position);

  bool IsDragging() const { return _dragging; }

  Event<Vector2> OnValueChanged;

 private:
  friend class EventSystem;

  void OnBeginDrag() { _dragging = true; }
  // A pointer move in screen pixels.
  void OnDrag(const Vector2& screenDelta);
  void OnEndDrag() { _dragging = false; }
  // Moves the content by `delta` canvas units along the enabled axes, then back inside limits.
  void MoveContent(const Vector2& delta);

  Ref<RectTransform> _content;
  bool _horizontal = true;
  bool _vertical = true;
  bool _dragging = false;
};

}  // namespace engine
