/*
 * Runs the label of a collectable item from hidden, through a detached rise, to a fade. Awake
 * writes the item's picture and count, subscribes to the item and hides the label. The pickup
 * event shows it, frees it from its parent and starts DisableObject, which times the fade and the
 * end. LateUpdate moves the label each frame and, once _fadeLeft is set, lowers its opacity.
 */
#include "game/ui/ItemPickupInfo.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/CollectableItem.h"
#include "game/items/ItemData.h"
#include "game/ui/CameraFacing.h"
#include "game/ui/UiPicture.h"

using namespace engine;

void ItemPickupInfo::Describe(TypeBuilder<ItemPickupInfo>& type) {
  type.Field("_icon", &ItemPickupInfo::_icon)
      .Field("_text", &ItemPickupInfo::_text)
      .Field("_disableTime", &ItemPickupInfo::_disableTime)
      .Field("_speed", &ItemPickupInfo::_speed);
}

void ItemPickupInfo::Awake() {
  // Looked up and kept while the label still hangs under the item; once it is detached, a search
  // upward no longer reaches the item.
  _item = GetComponentInParent<CollectableItem>();
  _animator = GetComponentInParent<Animator>();
  if (CollectableItem* item = _item.Get()) {
    if (Image* icon = _icon.Get(); icon && item->Data()) UiPicture::Show(*icon, item->Data()->Icon());
    if (Text* text = _text.Get()) text->SetText("+" + std::to_string(item->Count()));
    item->OnInterracted.Add(this, &ItemPickupInfo::HandleInterraction);
    item->OnCountChanged.Add(this, &ItemPickupInfo::HandleCountChanged);
  }
  // Hiding comes after subscribing, and the subscriptions stay in place, so the pickup event can
  // switch the label on again.
  gameObject().SetActive(false);
}

void ItemPickupInfo::OnDestroy() {
  if (CollectableItem* item = _item.Get()) {
    item->OnInterracted.Remove(this, &ItemPickupInfo::HandleInterraction);
    item->OnCountChanged.Remove(this, &ItemPickupInfo::HandleCountChanged);
  }
}

void ItemPickupInfo::HandleCountChanged() {
  if (Text* text = _text.Get(); text && _item) text->SetText(std::to_string(_item->Count()));
}

void ItemPickupInfo::HandleInterraction() {
  // Left behind in the world, so it stays when the item switches itself off.
  gameObject().SetActive(true);
  transform().SetParent(nullptr, true);
  StartRoutine(DisableObject());
}

Routine ItemPickupInfo::DisableObject() {
  // With the default 4 s this waits 3.5 s, and the fade fills the last 0.5 s.
  co_await WaitForSeconds(_disableTime - FadeSeconds);
  if (Animator* animator = _animator.Get()) animator->SetTrigger("Fade");
  // Setting this from negative to the full fade time starts the fade in LateUpdate.
  _fadeLeft = FadeSeconds;
  co_await WaitForSeconds(FadeSeconds);
  gameObject().SetActive(false);
}

void ItemPickupInfo::LateUpdate() {
  CameraFacing::PitchTowardCamera(world(), transform());
  const float delta = Time().DeltaTime();
  // Scaled by the frame's duration, so the label rises at the same speed at any frame rate.
  transform().SetPosition(transform().Position() + Vector3(0.0f, _speed * delta, 0.0f));
  if (_fadeLeft < 0.0f) return;
  // Stops at zero, so the label stays fully transparent until the routine switches it off, and the
  // value does not turn negative, which would mean no fade. With 0.25 s left, alpha is 0.25 / 0.5
  // = 0.5.
  _fadeLeft = std::max(0.0f, _fadeLeft - delta);
  const float alpha = _fadeLeft / FadeSeconds;
  for (Graphic* graphic : {static_cast<Graphic*>(_text.Get()), static_cast<Graphic*>(_icon.Get())}) {
    if (!graphic) continue;
    Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
  }
}
