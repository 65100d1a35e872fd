/*
 * Follows the player's stats in two ways: the bar and the figure are read anew every frame, while
 * hits and heals arrive as events that restart the flash. The stats are looked up once, in Start,
 * so without a player at that moment no health is shown and no flash is raised.
 */
#include "game/ui/PlayerHealthUI.h"

#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actors/EntityStats.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

void PlayerHealthUI::Describe(TypeBuilder<PlayerHealthUI>& type) {
  type.Field("_fill", &PlayerHealthUI::_fill)
      .Field("_text", &PlayerHealthUI::_text)
      .Field("_flash", &PlayerHealthUI::_flash)
      .Field("_flashTime", &PlayerHealthUI::_flashTime);
}

void PlayerHealthUI::Start() {
  const PlayerBehaviour* player = PlayerBehaviour::Instance();
  _stats = player ? player->Stats() : nullptr;
  if (EntityStats* stats = _stats.Get()) {
    stats->OnDamageTaken.Add(this, &PlayerHealthUI::HandleHit);
    stats->OnHealed.Add(this, &PlayerHealthUI::HandleHeal);
  }
  // Update leaves the flash alone when `_flashTime` is 0 or less, so its colour has to be cleared
  // here.
  if (Image* flash = _flash.Get()) flash->SetColor(Colors::Clear);
  ShowHealth();
}

void PlayerHealthUI::OnDestroy() {
  if (EntityStats* stats = _stats.Get()) {
    stats->OnDamageTaken.Remove(this, &PlayerHealthUI::HandleHit);
    stats->OnHealed.Remove(this, &PlayerHealthUI::HandleHeal);
  }
}

void PlayerHealthUI::ShowChange(const Color& flash) {
  // A new change replaces the colour and restarts the full time; flashes do not add up.
  _flashColor = flash;
  _flashLeft = _flashTime;
}

void PlayerHealthUI::Update() {
  ShowHealth();
  Image* flash = _flash.Get();
  // Also guards the division by `_flashTime` below.
  if (!flash || _flashTime <= 0.0f) return;
  // Real time: the flash of the killing hit still fades while the game freezes for the revival offer.
  _flashLeft = std::max(0.0f, _flashLeft - Time().UnscaledDeltaTime());
  Color shown = _flashColor;
  // Fades in a straight line: with 0.2 s left of 0.5 s, the alpha is 0.4 of the colour's own.
  shown.a *= _flashLeft / _flashTime;
  flash->SetColor(shown);
}

void PlayerHealthUI::ShowHealth() {
  const EntityStats* stats = _stats.Get();
  if (!stats) return;
  const float current = std::max(0.0f, stats->CurrentHealth());
  if (Image* fill = _fill.Get()) fill->SetFillAmount(Mathf::InverseLerp(0.0f, stats->MaxHealth(), current));
  // Rounded up, so 0.3 health still shows as 1 and 0 appears only when nothing is left.
  const int shown = static_cast<int>(std::ceil(current));
  if (Text* text = _text.Get(); text && shown != _shownHealth) {
    _shownHealth = shown;
    text->SetText(std::to_string(shown) + " / " + std::to_string(static_cast<int>(std::ceil(stats->MaxHealth()))));
  }
}
