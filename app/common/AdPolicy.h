#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/common/ButtonPresser.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace app {

// How a scripted player answers rewarded-ad offers (the revival after death, the doubling of a
// won level's loot): it watches each ad to its end, closes it early, or skips the offers and lets
// them run out. It presses the screens' own buttons (the offer's, then the ad panel's close
// control) through the pointer, one press at a time, once the offer shows that an ad is ready.
class AdPolicy {
 public:
  enum class Kind { Watch, CloseEarly, Skip };

  static constexpr int FingerId = 8;
  static constexpr float CloseEarlyAfter = 1.0f;  // s of an ad played before the close control is pressed

  // "watch", "close-early" or "skip"; nothing for another name.
  static std::optional<Kind> Parse(std::string_view name);
  static constexpr std::string_view Names = "watch, close-early, skip";

  AdPolicy() = default;
  explicit AdPolicy(Kind kind) : _kind(kind) {}

  // Before every frame. True while it is busy with an offer or an ad, when the player's own
  // steering waits.
  bool BeforeFrame(engine::World& world);

 private:
  // The offer's button to press now, or null: an ad must be ready, and each button is pressed once.
  engine::Button* OfferToAnswer(engine::World& world);

  Kind _kind = Kind::Skip;
  ButtonPresser _finger{FingerId};
  std::vector<engine::Ref<engine::Button>> _answered;
};

}  // namespace app
