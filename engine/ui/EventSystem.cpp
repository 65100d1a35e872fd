/*
 * Each frame the pointer state from Input becomes calls on selectables and scroll rects.
 * AfterLateUpdate hands the position to PointerDown, PointerMove and PointerUp; a press raycasts
 * over the registered graphics, orders the hits topmost first and walks up from the front one to
 * the element that owns it. The gesture is held between frames in _pressed, _scroll, _scrolling
 * and _pointerActive: the down call sets it up, a move may turn the press into a scroll, and the
 * up call finishes and clears it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

int Depth(const Transform& t) {
  int depth = 0;
  for (const Transform* p = t.Parent(); p; p = p->Parent()) ++depth;
  return depth;
}

// Whether a comes after b in a depth-first walk of the hierarchy, which is the order UI draws in.
bool ComesAfter(const Transform& a, const Transform& b) {
  const Transform* x = &a;
  const Transform* y = &b;
  int depthA = Depth(a);
  int depthB = Depth(b);
  const bool aDeeper = depthA > depthB;
  // Lifts the deeper one to the other's depth, so at most one of these two loops runs: with depths
  // 4 and 2, x climbs two parents and y stays.
  while (depthA > depthB) {
    x = x->Parent();
    --depthA;
  }
  while (depthB > depthA) {
    y = y->Parent();
    --depthB;
  }
  // Comparing a transform with itself gives false here, as std::sort requires of its ordering.
  if (x == y) return aDeeper;  // one is an ancestor of the other, drawn first
  // Climbs in step until both are siblings. Under separate roots both parents end up null, which
  // also stops the loop.
  while (x->Parent() != y->Parent()) {
    x = x->Parent();
    y = y->Parent();
  }
  if (!x->Parent()) return x->gameObject().Id().index > y->gameObject().Id().index;  // separate roots
  return x->SiblingIndex() > y->SiblingIndex();
}

// The first live component of type T on the graphic's object or above it, up to its canvas.
template <class T>
T* FindUpToCanvas(const Graphic& graphic) {
  for (const Transform* t = &graphic.transform(); t; t = t->Parent()) {
    const GameObject& object = t->gameObject();
    // A component that is not live does not end the search; one higher up can still be found.
    if (T* found = object.GetComponent<T>(); found && found->IsLive()) return found;
    // Tested after the lookup, so a component on the canvas's own object still counts but nothing
    // above it does.
    if (object.GetComponent<Canvas>()) break;
  }
  return nullptr;
}

}  // namespace

EventSystem& EventSystem::Of(World& world) {
  EventSystem& system = world.AddSystem<EventSystem>();
  system._world = &world;
  return system;
}

// Both graphics must have an owning canvas, since the pointers are used unchecked; RaycastAll
// drops those without one before sorting.
bool EventSystem::IsAbove(const Graphic& a, const Graphic& b) const {
  const Canvas* canvasA = a.OwningCanvas();
  const Canvas* canvasB = b.OwningCanvas();
  // Unrelated canvases are ranked as wholes: screen space over world space, then the higher
  // sorting order, then, in world space, the one nearer the main camera. A canvas nested in the
  // other is ranked by hierarchy order instead.
  if (canvasA != canvasB && !canvasA->transform().IsChildOf(canvasB->transform()) &&
      !canvasB->transform().IsChildOf(canvasA->transform())) {
    if (canvasA->IsScreenSpace() != canvasB->IsScreenSpace()) return canvasA->IsScreenSpace();
    if (canvasA->SortingOrder() != canvasB->SortingOrder()) return canvasA->SortingOrder() > canvasB->SortingOrder();
    if (!canvasA->IsScreenSpace()) {
      if (const Camera* camera = Camera::Main(*_world)) {
        const Vector3 eye = camera->transform().Position();
        const float distanceA = Distance(eye, canvasA->transform().Position());
        const float distanceB = Distance(eye, canvasB->transform().Position());
        if (distanceA != distanceB) return distanceA < distanceB;
      }
    }
    // Last tie-break: the canvas further along the list is on top.
    const auto& canvases = _canvases.Items();
    return std::find(canvases.begin(), canvases.end(), canvasA) > std::find(canvases.begin(), canvases.end(), canvasB);
  }
  return ComesAfter(a.transform(), b.transform());
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<Graphic*>& hits) {
  hits.clear();
  for (Graphic* graphic : _graphics.Items()) {
    if (!graphic || !graphic->RaycastTarget()) continue;
    const Canvas* canvas = graphic->OwningCanvas();
    const RectTransform* rect = graphic->GetRectTransform();
    if (!canvas || !canvas->IsLive() || !rect) continue;
    if (rect->ScreenRect().Contains(screenPoint)) hits.push_back(graphic);
  }
  std::sort(hits.begin(), hits.end(), [this](const Graphic* a, const Graphic* b) { return IsAbove(*a, *b); });
}

Graphic* EventSystem::Raycast(const Vector2& screenPoint) {
  // The shared buffer is overwritten by each call, so only the front pointer is handed out.
  RaycastAll(screenPoint, _hits);
  return _hits.empty() ? nullptr : _hits.front();
}

Selectable* EventSystem::SelectableAt(const Vector2& screenPoint) {
  const Graphic* hit = Raycast(screenPoint);
  // Only the topmost hit is asked: a disabled button on top yields null rather than the element
  // beneath it.
  Selectable* selectable = hit ? FindUpToCanvas<Selectable>(*hit) : nullptr;
  return selectable && selectable->IsInteractable() ? selectable : nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
  Selectable* previous = _selected.Get();
  if (previous == selectable) return;
  // Stored before the callbacks run, so CurrentSelected already gives the new element inside
  // OnDeselect. The old one is told first, which ends one input field's edit before the next takes
  // focus.
  _selected = selectable;
  if (previous) previous->OnDeselect();
  if (selectable) selectable->OnSelect();
}

bool EventSystem::Click(Selectable& selectable) {
  if (!selectable.IsInteractable()) return false;
  const RectTransform* rect = selectable.GetComponent<RectTransform>();
  const Vector2 at = rect ? rect->ScreenRect().Center() : Vector2{0.0f};
  SetSelected(&selectable);
  selectable.OnPointerDown(at);
  selectable.OnPointerUp(at);
  // The down or up calls may have switched it off.
  if (selectable.IsInteractable()) selectable.OnPointerClick();
  return true;
}

void EventSystem::Release(Selectable& selectable) {
  // The references are dropped directly, so neither OnPointerUp nor OnDeselect is called from
  // here. An element that is still interactable stays selected.
  if (_pressed.Get() == &selectable) _pressed = nullptr;
  if (_selected.Get() == &selectable && !selectable.IsInteractable()) _selected = nullptr;
  selectable._pressed = false;
}

void EventSystem::AfterLateUpdate(const FrameTime& /*time*/) {
  const Input* input = _world ? _world->GetSystem<Input>() : nullptr;
  if (!input) return;
  const Vector2 position = input->PointerPosition();
  // Three separate tests in this order, so a press and lift reported in the same frame still make
  // a complete click.
  if (input->PointerDown()) PointerDown(position);
  if (input->PointerHeld()) PointerMove(position);
  if (input->PointerUp()) PointerUp(position);
}

void EventSystem::PointerDown(const Vector2& position) {
  _pointerActive = true;
  _scrolling = false;
  // With _lastPosition set as well, the PointerMove that follows in the same frame sees no
  // movement and returns.
  _pressPosition = _lastPosition = position;
  const Graphic* hit = Raycast(position);
  Selectable* target = hit ? FindUpToCanvas<Selectable>(*hit) : nullptr;
  // The press then counts as one on nothing and clears the selection, though the hit itself can
  // still start a scroll below.
  if (target && !target->IsInteractable()) target = nullptr;
  // A press on the selection selects it anew: a field whose edit has ended takes the focus back.
  if (target && target == _selected.Get()) {
    target->OnSelect();
  } else {
    SetSelected(target);
  }
  _pressed = target;
  // Searched from the hit graphic, so a drag can start on a plain image too. A target that handles
  // drags itself keeps the pointer, and no scroll is prepared.
  _scroll = hit && !(target && target->HandlesDrag()) ? FindUpToCanvas<ScrollRect>(*hit) : nullptr;
  if (target) {
    target->_pressed = true;
    target->OnPointerDown(position);
  }
}

void EventSystem::PointerMove(const Vector2& position) {
  if (!_pointerActive || position == _lastPosition) return;
  Vector2 delta = position - _lastPosition;
  _lastPosition = position;
  if (Selectable* pressed = _pressed.Get(); pressed && pressed->HandlesDrag()) {
    pressed->OnDrag(position);
    return;
  }
  ScrollRect* scroll = _scroll.Get();
  if (!scroll) return;
  if (!_scrolling) {
    // Until the threshold is reached the press stays a press and may still end in a click.
    if (glm::distance(position, _pressPosition) < _dragThreshold) return;
    _scrolling = true;
    if (Selectable* pressed = _pressed.Get()) {
      // Cleared before the callback, so the later PointerUp finds no pressed element and clicks
      // nothing.
      _pressed = nullptr;
      pressed->_pressed = false;
      pressed->OnPointerUp(position);
    }
    scroll->OnBeginDrag();
    // Counts the movement held back by the threshold. With a threshold of 10, a press at y 100
    // moved to 106 and then 112 scrolls by 12, not by the last step of 6.
    delta = position - _pressPosition;
  }
  scroll->OnDrag(delta);
}

void EventSystem::PointerUp(const Vector2& position) {
  if (!_pointerActive) return;
  // The final movement is applied first: it can still cross the threshold and turn the press into
  // a scroll, which then prevents the click.
  PointerMove(position);
  _pointerActive = false;
  if (Selectable* pressed = _pressed.Get()) {
    _pressed = nullptr;
    pressed->_pressed = false;
    pressed->OnPointerUp(position);
    // Tested after OnPointerUp, which may have disabled the element or changed what lies under the
    // pointer.
    if (pressed->IsInteractable() && SelectableAt(position) == pressed) pressed->OnPointerClick();
  }
  if (ScrollRect* scroll = _scroll.Get(); scroll && _scrolling) scroll->OnEndDrag();
  _scroll = nullptr;
  _scrolling = false;
}

}  // namespace engine
