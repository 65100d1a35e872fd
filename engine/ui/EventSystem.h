#pragma once

#include <vector>

#include "engine/core/LiveList.h"
#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class Graphic;
class ScrollRect;
class Selectable;
class World;

// Turns the primary pointer into UI presses, after every LateUpdate, from the world's Input:
//
//   down:    the topmost raycast target under the pointer decides: the selectable it belongs to
//            is pressed (if interactable) and becomes the selection; a press on nothing, or on a
//            plain image, clears the selection;
//   held:    a slider follows the pointer; over a scroll rect, moving further than DragThreshold
//            turns the press into a scroll (the pressed element is released without a click);
//   up:      the pressed element is released, and clicked if the pointer is still over it.
//
// So a script presses a button exactly as a finger would: put the pointer down on the button's
// screen rect for a frame, then lift it.
class EventSystem final : public WorldSystem {
 public:
  static constexpr float DefaultDragThreshold = 10.0f;  // pixels

  static EventSystem& Of(World& world);

  void Add(Canvas& canvas) { _canvases.Add(canvas); }
  void Remove(Canvas& canvas) { _canvases.Remove(canvas); }
  void Add(Graphic& graphic) { _graphics.Add(graphic); }
  void Remove(Graphic& graphic) { _graphics.Remove(graphic); }
  // The live canvases, for a front end to draw.
  const LiveList<Canvas>& Canvases() const { return _canvases; }

  // The raycast targets under a screen point, topmost first, into a buffer the caller keeps.
  void RaycastAll(const Vector2& screenPoint, std::vector<Graphic*>& hits);
  Graphic* Raycast(const Vector2& screenPoint);
  // The selectable a press at this point would reach: null over nothing, over a plain graphic or
  // over a non-interactable element.
  Selectable* SelectableAt(const Vector2& screenPoint);

  Selectable* CurrentSelected() const { return _selected.Get(); }
  void SetSelected(Selectable* selectable);
  bool IsPointerOverUI(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

  float DragThreshold() const { return _dragThreshold; }
  void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

  // Presses and releases an element where it stands, as a key bound to it does: it becomes the
  // selection and is clicked. False, doing nothing, when it is not interactable.
  bool Click(Selectable& selectable);

  // Drops the press on an element that stopped being live or interactable, without a click.
  void Release(Selectable& selectable);

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  void PointerDown(const Vector2& position);
  void PointerMove(const Vector2& position);
  void PointerUp(const Vector2& position);
  // Whether a is drawn above b.
  bool IsAbove(const Graphic& a, const Graphic& b) const;

  World* _world = nullptr;
  LiveList<Canvas> _canvases;
  LiveList<Graphic> _graphics;
  std::vector<Graphic*> _hits;  // reused by Raycast

  Ref<Selectable> _pressed;
  Ref<Selectable> _selected;
  Ref<ScrollRect> _scroll;
  bool _pointerActive = false;  // a press is going on (even one that hit nothing)
  bool _scrolling = false;
  Vector2 _pressPosition{0.0f};
  Vector2 _lastPosition{0.0f};
  float _dragThreshold = DefaultDragThreshold;
};

}  // namespace engine
