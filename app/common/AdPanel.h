#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Image;
class LocalAdNetwork;
class Text;
}  // namespace engine

namespace app {

// The local ad network's ad, as the front ends show it: while an ad plays, a full-screen panel
// over every canvas with the seconds until the reward, a bar of the time played and a close
// control that ends the ad early (without its reward). It is made of the world's own UI, so the
// desktop draws it and a finger, the mouse or a scripted player presses it like any screen. It
// lives on an object that survives scene changes, as the network does.
class AdPanel : public engine::Behaviour {
 public:
  static constexpr int SortingOrder = 1000;  // above every authored canvas

  // The panel of this world, made on first call.
  static AdPanel& Of(engine::World& world);

  // Null while no ad plays.
  engine::Button* CloseControl() const { return _close.Get(); }

  void LateUpdate() override;

 private:
  engine::LocalAdNetwork* Network() const;
  void Build();
  void OnCloseClicked();

  engine::Ref<engine::GameObject> _canvas;
  engine::Ref<engine::Text> _countdown;
  engine::Ref<engine::Image> _progress;
  engine::Ref<engine::Button> _close;
  int _shownSeconds = -1;
};

}  // namespace app
