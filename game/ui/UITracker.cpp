/*
 * SetTarget stores an enemy and chooses the icon from its class; LateUpdate then decides each
 * frame whether the arrow shows and where. The arrow needs a living target, a living player, a
 * camera and a target off the screen. Losing one of the first three also puts the default icon
 * back, while a target that comes into view hides only the arrow, so its icon is still right when
 * it leaves the view again.
 */
#include "game/ui/UITracker.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/AlphaRoach.h"
#include "game/enemies/CorkBehaviour.h"
#include "game/enemies/MomBehaviour.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/ScreenEdgePlacement.h"
#include "game/ui/UiPicture.h"

using namespace engine;

void UITracker::Describe(TypeBuilder<UITracker>& type) {
  type.Field("_pointer", &UITracker::_pointer)
      .Field("_borderSize", &UITracker::_borderSize)
      .Field("_topClearance", &UITracker::_topClearance)
      .Field("_tarckerImage", &UITracker::_tarckerImage)
      .Field("_iconImage", &UITracker::_iconImage)
      .Field("_defaultSprite", &UITracker::_defaultSprite)
      .Field("_momSprite", &UITracker::_momSprite)
      .Field("_corkSprite", &UITracker::_corkSprite)
      .Field("_alphaImage", &UITracker::_alphaImage);
}

void UITracker::Awake() {
  _player = PlayerBehaviour::Instance();
  // Null fails each cast in SetTarget, so this puts the icon in its default state.
  SetTarget(nullptr);
  ShowArrow(false);
}

void UITracker::SetTarget(EntityBehaviour* target) {
  _target = target;
  const std::string* sprite = &_defaultSprite;
  // The first matching class wins, and an enemy of no listed kind keeps the default sprite.
  if (dynamic_cast<MomBehaviour*>(target)) {
    sprite = &_momSprite;
  } else if (dynamic_cast<CorkBehaviour*>(target)) {
    sprite = &_corkSprite;
  } else if (dynamic_cast<AlphaRoach*>(target)) {
    sprite = &_alphaImage;
  }
  ShowIcon(*sprite);
}

void UITracker::ShowIcon(const std::string& sprite) {
  // The default is recognised by address, not by text, so two sprite members with equal contents
  // still count as different. Callers must pass the member itself; a copy of _defaultSprite would
  // be shown as a special icon. The flag is set before the image is tested, so it holds without an
  // image too.
  _isDeafultTracker = &sprite == &_defaultSprite;
  Image* icon = _iconImage.Get();
  if (!icon) return;
  UiPicture::Show(*icon, sprite);
  icon->SetColor(_isDeafultTracker ? Colors::Clear : Colors::White);
  // A picture made of a template's shapes has colours of its own: the default one is switched off.
  icon->gameObject().SetActive(!_isDeafultTracker);
}

bool UITracker::ArrowShown() const { return _pointer && _pointer->gameObject().ActiveSelf(); }

void UITracker::ShowArrow(bool shown) {
  if (RectTransform* pointer = _pointer.Get()) pointer->gameObject().SetActive(shown);
}

void UITracker::LateUpdate() {
  EntityBehaviour* target = _target.Get();
  // When the stored reference is empty, the current player is looked up again for this frame.
  const PlayerBehaviour* player = _player ? _player.Get() : PlayerBehaviour::Instance();
  const Camera* camera = Camera::Main(world());
  const bool targetLives = target && target->Stats() && !target->Stats()->IsDead();
  const bool playerLives = player && player->Stats() && !player->Stats()->IsDead();
  if (!targetLives || !playerLives || !camera || !_pointer) {
    // The flag keeps the icon from being set again on every idle frame. The target itself is kept,
    // and the next SetTarget chooses the icon anew.
    if (!_isDeafultTracker) ShowIcon(_defaultSprite);
    ShowArrow(false);
    return;
  }
  const Vector3 position = target->transform().Position();
  const Vector3 screen = camera->WorldToScreenPoint(position);
  if (!ScreenEdgePlacement::IsOffScreen(screen, Margins(), camera->PixelWidth(), camera->PixelHeight())) {
    ShowArrow(false);
    return;
  }
  ShowArrow(true);
  ScreenEdgePlacement::Place(*_pointer, ScreenEdgePlacement::EdgeViewportPoint(*camera, screen, Margins()),
                             ScreenEdgePlacement::ArrowAngle(player->transform().Position(), position));
  // Placing the arrow turns the icon inside it as well, so the icon's rotation is reset
  // afterwards, each time.
  if (Image* icon = _iconImage.Get()) icon->transform().SetRotation(QuaternionIdentity);
}
