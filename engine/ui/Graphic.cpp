/*
 * Keeps a graphic registered with its world's event system while it is live, and looks up the rect
 * and canvas that raycasts need.
 */
#include "engine/ui/Graphic.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Describe(TypeBuilder<Graphic>& type) {
  type.Field("_color", &Graphic::_color)
      .Field("_raycastTarget", &Graphic::_raycastTarget)
      .Operation("SetRaycastTarget", &Graphic::SetRaycastTarget);
}

RectTransform* Graphic::GetRectTransform() const { return GetComponent<RectTransform>(); }
// Nothing is stored here, so a graphic moved under another canvas reports the new one.
Canvas* Graphic::OwningCanvas() const { return GetComponentInParent<Canvas>(); }

void Graphic::OnLiveChanged(bool live) {
  EventSystem& system = EventSystem::Of(world());
  if (live) {
    system.Add(*this);
  } else {
    system.Remove(*this);
  }
}

}  // namespace engine
