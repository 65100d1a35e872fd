#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

class AdsResurrection;
class LevelManager;

namespace engine {
class AudioSource;
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The death screen: while the level manager's revival offer runs it shows the time left (a radial
// fill and whole seconds), a waiting indicator until an ad is ready, a button to watch the ad
// ("Heal") and one to give up. The ad's callback revives the player whether or not the ad was
// watched to its end; the countdown stays paused after the ad, since the revival ends the offer.
class UIResurrectionVisualizer : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<UIResurrectionVisualizer>& type);

  static constexpr const char* PlacementName = "Heal";
  static constexpr engine::Color LoadingColor{1.0f, 0.702f, 0.305f, 1.0f};  // an orange

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Bound to the screen's two buttons.
  void Ressurect();
  void Cancle();

 private:
  // The offer of the scene's level run; null without one (or once the level manager is gone).
  AdsResurrection* Offer() const;
  void HandleStart();
  void HandleFinish();
  void ShowTimeLeft();
  void SetChildrenActive(bool active);
  engine::Routine LoadingAnimation();

  engine::Ref<engine::Image> _timerUI;
  engine::Ref<engine::Image> _loadingIcon;
  engine::Ref<engine::Text> _timeUI;
  engine::Ref<engine::AudioSource> _audioSource;  // optional
  engine::Ref<LevelManager> _levelManager;
  bool _complete = false;
  bool _shown = false;  // the offer runs
};
