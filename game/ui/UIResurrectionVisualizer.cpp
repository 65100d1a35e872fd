#include "game/ui/UIResurrectionVisualizer.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AdsResurrection.h"
#include "game/flow/LevelManager.h"
#include "game/monetisation/AdsManager.h"
#include "game/ui/AuthoredReferences.h"

void UIResurrectionVisualizer::Describe(engine::TypeBuilder<UIResurrectionVisualizer>& type) {
  type.Field("_timerUI", &UIResurrectionVisualizer::_timerUI)
      .Field("_loadingIcon", &UIResurrectionVisualizer::_loadingIcon)
      .Field("_timeUI", &UIResurrectionVisualizer::_timeUI)
      .Field("_audioSource", &UIResurrectionVisualizer::_audioSource)
      .Operation("Ressurect", &UIResurrectionVisualizer::Ressurect)
      .Operation("Cancle", &UIResurrectionVisualizer::Cancle);
}

void UIResurrectionVisualizer::Awake() {
  _complete = AuthoredReferences::AllSet(*this, "UIResurrectionVisualizer",
                                         {{"_timerUI", bool(_timerUI)},
                                          {"_loadingIcon", bool(_loadingIcon)},
                                          {"_timeUI", bool(_timeUI)}});
}

void UIResurrectionVisualizer::Start() {
  // The level manager, earlier in the scene, has made its offer before this first frame.
  _levelManager = LevelManager::Instance();
  AdsResurrection* offer = Offer();
  if (!_complete || !offer) {
    if (_complete) engine::Log::Error("UIResurrectionVisualizer on '", gameObject().Name(), "': no level run to show");
    return;
  }
  offer->OnStarted.Add(this, &UIResurrectionVisualizer::HandleStart);
  offer->OnFinished.Add(this, &UIResurrectionVisualizer::HandleFinish);
}

void UIResurrectionVisualizer::OnDestroy() {
  if (AdsResurrection* offer = Offer()) {
    offer->OnStarted.Remove(this, &UIResurrectionVisualizer::HandleStart);
    offer->OnFinished.Remove(this, &UIResurrectionVisualizer::HandleFinish);
  }
}

AdsResurrection* UIResurrectionVisualizer::Offer() const {
  const LevelManager* level = _levelManager.Get();
  return level ? level->Resurrection() : nullptr;
}

void UIResurrectionVisualizer::HandleStart() {
  _shown = true;
  SetChildrenActive(true);
  // From the frame it appears on, with the whole 10 s still to go.
  ShowTimeLeft();
  StartRoutine(LoadingAnimation());
}

void UIResurrectionVisualizer::HandleFinish() {
  _shown = false;
  SetChildrenActive(false);
}

void UIResurrectionVisualizer::SetChildrenActive(bool active) {
  // A copy: activating a child may wake components that change the hierarchy.
  const std::vector<engine::Transform*> children = transform().Children();
  for (engine::Transform* child : children) child->gameObject().SetActive(active);
}

engine::Routine UIResurrectionVisualizer::LoadingAnimation() {
  _loadingIcon->SetColor(LoadingColor);
  co_await engine::WaitUntil([] { return AdsManager::IsReadyReward(); });
  _loadingIcon->SetColor(engine::Colors::Clear);
}

void UIResurrectionVisualizer::Update() {
  // Nothing to show for the rest of the level.
  if (_shown) ShowTimeLeft();
}

void UIResurrectionVisualizer::ShowTimeLeft() {
  const AdsResurrection* offer = Offer();
  if (!_complete || !offer) return;
  const float left = offer->TimeToCancle - offer->ResurrectionTime();
  _timerUI->SetFillAmount(std::clamp(left / offer->TimeToCancle, 0.0f, 1.0f));
  _timeUI->SetText(std::to_string(static_cast<int>(left)));
}

void UIResurrectionVisualizer::Ressurect() {
  AdsResurrection* offer = Offer();
  if (!offer || !AdsManager::IsReadyReward() || offer->ResurrectionFinished()) return;
  offer->PauseRessurection();
  if (engine::AudioSource* sound = _audioSource.Get()) sound->Pause();
  const engine::Ref<UIResurrectionVisualizer> self(this);
  // Either flag revives; a second call for the same ad (closed, then paid) must not revive twice,
  // and one that comes after the scene has gone reaches nothing.
  AdsManager::ShowRewarded(
      [self](bool /*rewarded*/) {
        AdsResurrection* shown = self ? self->Offer() : nullptr;
        if (shown && !shown->Successful()) shown->Resurrect();
      },
      PlacementName);
}

void UIResurrectionVisualizer::Cancle() {
  // Once the offer has ended (revived, or run out) a late press changes nothing.
  AdsResurrection* offer = Offer();
  if (offer && !offer->ResurrectionFinished()) offer->CancleResurrection();
}
