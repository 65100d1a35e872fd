/*
 * Scrolls by shifting the content's anchored position. Drags and normalized positions both end in
 * MoveContent, which applies the enabled axes, the limits and the change event, so the rules sit
 * in one place. Positions are derived from the current rects of view and content rather than
 * stored.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// How far the content may sit below the viewport's low edge on one axis: zero when it is no
// larger than the viewport.
float Slack(float contentSize, float viewSize) { return std::max(contentSize - viewSize, 0.0f); }

}  // namespace

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type) {
  type.Field("_content", &ScrollRect::_content)
      .Field("_horizontal", &ScrollRect::_horizontal)
      .Field("_vertical", &ScrollRect::_vertical)
      .Operation("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
      .Operation("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
}

Vector2 ScrollRect::NormalizedPosition() const {
  const RectTransform* view = GetComponent<RectTransform>();
  const RectTransform* content = _content.Get();
  if (!view || !content) return Vector2{0.0f};
  const Rect v = view->CanvasRect();
  const Rect c = content->CanvasRect();
  Vector2 result{0.0f};
  const Vector2 slack{Slack(c.width, v.width), Slack(c.height, v.height)};
  // With a view at x 0 of width 100 and content at x -50 of width 300, the slack is 200 and the
  // result 0.25. Without slack the axis stays 0, which also avoids dividing by zero.
  if (slack.x > 0.0f) result.x = Mathf::Clamp01((v.x - c.x) / slack.x);
  if (slack.y > 0.0f) result.y = Mathf::Clamp01((v.y - c.y) / slack.y);
  return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& position) {
  const RectTransform* view = GetComponent<RectTransform>();
  const RectTransform* content = _content.Get();
  if (!view || !content) return;
  const Rect v = view->CanvasRect();
  const Rect c = content->CanvasRect();
  const Vector2 wanted{v.x - Mathf::Clamp01(position.x) * Slack(c.width, v.width),
                       v.y - Mathf::Clamp01(position.y) * Slack(c.height, v.height)};
  // Going through MoveContent means a disabled axis ignores the requested position.
  MoveContent(wanted - c.Min());
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
  // The other axis is passed back at its current value so that it keeps its place.
  SetNormalizedPosition({NormalizedPosition().x, position});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position) {
  SetNormalizedPosition({position, NormalizedPosition().y});
}

void ScrollRect::OnDrag(const Vector2& screenDelta) {
  const Canvas* canvas = GetComponentInParent<Canvas>();
  const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
  // Pixels become canvas units: at scale 2, a drag of 30 pixels moves the content by 15, so it
  // keeps pace with the pointer.
  MoveContent(screenDelta / scale);
}

void ScrollRect::MoveContent(const Vector2& delta) {
  const RectTransform* view = GetComponent<RectTransform>();
  RectTransform* content = _content.Get();
  if (!view || !content) return;
  const Rect v = view->CanvasRect();
  const Rect before = content->CanvasRect();
  Vector2 low = before.Min() + Vector2{_horizontal ? delta.x : 0.0f, _vertical ? delta.y : 0.0f};
  // Keep the content over the viewport: its low edge between (view low - slack) and view low;
  // content smaller than the view sits at its left and top edges.
  const Vector2 slack{Slack(before.width, v.width), Slack(before.height, v.height)};
  // The limits hold on disabled axes too. In a view at y 0 of height 100, content of height 300 at
  // -150 dragged by -80 stops at -200, while content of height 40 sits at 60, against the top
  // edge.
  low.x = before.width <= v.width ? v.x : Mathf::Clamp(low.x, v.x - slack.x, v.x);
  low.y = before.height <= v.height ? v.y + v.height - before.height : Mathf::Clamp(low.y, v.y - slack.y, v.y);
  const Vector2 moved = low - before.Min();
  // Dragging against a limit changes nothing and raises no event.
  if (moved == Vector2{0.0f}) return;
  // The anchored position shifts the rect one for one, so the correction can be added directly.
  content->SetAnchoredPosition(content->AnchoredPosition() + moved);
  OnValueChanged.Invoke(NormalizedPosition());
}

}  // namespace engine
