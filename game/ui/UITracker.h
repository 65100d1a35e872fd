#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/ui/ScreenEdgePlacement.h"

class EntityBehaviour;
class PlayerBehaviour;

namespace engine {
class Image;
class RectTransform;
template <class T>
class TypeBuilder;
}  // namespace engine

// An arrow at the screen's edge pointing at one off-screen enemy, with an icon inside it for the
// enemies worth knowing by sight (the mother, the cork, the alpha roach); the icon stays upright while the
// arrow turns.
class UITracker : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UITracker>& type);

  void Awake() override;
  void LateUpdate() override;

  void SetTarget(EntityBehaviour* target);
  EntityBehaviour* Target() const { return _target.Get(); }
  bool IsDeafultTracker() const { return _isDeafultTracker; }
  bool ArrowShown() const;

 private:
  ScreenEdgePlacement::Margins Margins() const { return {_borderSize, _topClearance}; }
  void ShowArrow(bool shown);
  void ShowIcon(const std::string& sprite);

  engine::Ref<engine::RectTransform> _pointer;
  float _borderSize = 50.0f;  // screen pixels
  float _topClearance = 0.0f;  // share of the screen's height kept clear at the top, for the HUD
  engine::Ref<engine::Image> _tarckerImage;
  engine::Ref<engine::Image> _iconImage;
  std::string _defaultSprite;
  std::string _momSprite;
  std::string _corkSprite;
  std::string _alphaImage;
  engine::Ref<EntityBehaviour> _target;
  engine::Ref<PlayerBehaviour> _player;
  bool _isDeafultTracker = true;
};
