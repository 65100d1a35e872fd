/*
 * Decides once a frame whether the scripted player is busy with a rewarded ad and, if so, which
 * button to press. A press still under way comes first, then an ad on the screen, then a new
 * offer, so a frame starts one press at most. The caller should hold back its own steering while
 * BeforeFrame returns true.
 */
#include "app/common/AdPolicy.h"

#include <algorithm>
#include <array>

#include "app/common/AdPanel.h"
#include "engine/core/World.h"
#include "engine/services/ads/AdServices.h"
#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/ui/Button.h"
#include "game/monetisation/AdsManager.h"

namespace app {

namespace {

// The operations of the buttons that offer an ad for a reward.
constexpr std::array<std::string_view, 2> OfferOperations{"Ressurect", "DoubleLoot"};

}  // namespace

std::optional<AdPolicy::Kind> AdPolicy::Parse(std::string_view name) {
  if (name == "watch") return Kind::Watch;
  if (name == "close-early") return Kind::CloseEarly;
  if (name == "skip") return Kind::Skip;
  return std::nullopt;
}

bool AdPolicy::BeforeFrame(engine::World& world) {
  // A skipping policy never presses, so its finger needs no upkeep.
  if (_kind == Kind::Skip) return false;
  if (!_finger.Ready(world)) return true;
  engine::AdServices* services = world.GetSystem<engine::AdServices>();
  const engine::LocalAdNetwork* network = services ? services->Local() : nullptr;
  if (const engine::LocalAdNetwork::ShownAd* ad = network ? network->Showing() : nullptr) {
    engine::Button* close = AdPanel::Of(world).CloseControl();
    // The close control is null until the panel's LateUpdate has built the canvas, so the press
    // waits for a later frame.
    if (_kind == Kind::CloseEarly && ad->elapsed >= CloseEarlyAfter && close) _finger.Press(world, *close);
    return true;
  }
  engine::Button* offer = OfferToAnswer(world);
  if (!offer) return false;
  // Remembered as it is pressed, so an offer still on the screen after its ad is not taken again.
  _answered.emplace_back(offer);
  _finger.Press(world, *offer);
  return true;
}

engine::Button* AdPolicy::OfferToAnswer(engine::World& world) {
  if (!AdsManager::IsReadyReward()) return nullptr;
  for (std::string_view operation : OfferOperations) {
    engine::Button* button = _finger.Find(world, operation);
    const bool answered = std::any_of(_answered.begin(), _answered.end(),
                                      [button](const engine::Ref<engine::Button>& done) { return done.Get() == button; });
    if (button && !answered) return button;
  }
  return nullptr;
}

}  // namespace app
