/*
 * Polls the level's progress every frame; the bar takes the raw fraction, while the label takes a
 * rounded percentage.
 */
#include "game/ui/KillsBarUI.h"

#include <cmath>
#include <string>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"

using namespace engine;

void KillsBarUI::Describe(TypeBuilder<KillsBarUI>& type) {
  type.Field("_slider", &KillsBarUI::_slider).Field("_text", &KillsBarUI::_text);
}

void KillsBarUI::Update() {
  const LevelManager* level = LevelManager::Instance();
  // Without a level the bar is empty and the label reads 0%.
  const float progress = level ? level->LevelProgress() : 0.0f;
  if (Image* slider = _slider.Get()) slider->SetFillAmount(progress);
  // Halves go to the even neighbour, as the shown figure always has.
  const int percent = static_cast<int>(std::nearbyint(progress * 100.0f));
  // The remembered figure starts at -1, so a first 0% is still written.
  if (Text* text = _text.Get(); text && percent != _shownPercent) {
    _shownPercent = percent;
    text->SetText(std::to_string(percent) + "%");
  }
}
