/*
 * Keeps a heat value between 0 and 1 and writes it to a renderer as an emission colour. Shots
 * raise the value through the weapon listener, Update lowers it each frame, and both paths push
 * the new colour at once. Without a renderer the value still moves, but nothing is drawn.
 */
#include "game/effects/EmissionScaler.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "game/weapons/WeaponObject.h"

using namespace engine;

void EmissionScaler::Describe(TypeBuilder<EmissionScaler>& type) {
  type.Field("_renderer", &EmissionScaler::_renderer)
      .Field("_weapon", &EmissionScaler::_weapon)
      .Field("_maxColor", &EmissionScaler::_maxColor)
      .Field("_minColor", &EmissionScaler::_minColor)
      .Field("_increaseStep", &EmissionScaler::_increaseStep)
      .Field("_decreaseStep", &EmissionScaler::_decreaseStep)
      .Operation("IncreaseEmission", &EmissionScaler::IncreaseEmission)
      .Operation("DecreaseEmission", &EmissionScaler::DecreaseEmission);
}

void EmissionScaler::Awake() {
  if (!_renderer) Log::Warning(gameObject().Name());
}

void EmissionScaler::Start() {
  _shotListener.Listen(*this, _weapon);
}

void EmissionScaler::OnDestroy() {
  _shotListener.Stop();
}

// One shot at the default step of 5 in a 0.02 s frame adds 0.1, while cooling takes 0.02 off in
// the same frame.
void EmissionScaler::HandleShot() { IncreaseEmission(_increaseStep * Time().DeltaTime()); }

void EmissionScaler::Update() { DecreaseEmission(_decreaseStep * Time().DeltaTime()); }

void EmissionScaler::IncreaseEmission(float step) {
  // The move stops at 1, so sustained fire holds the colour at _maxColor instead of overshooting
  // it.
  _currentProgress = Mathf::MoveTowards(_currentProgress, 1.0f, step);
  ApplyColor();
}

void EmissionScaler::DecreaseEmission(float step) {
  _currentProgress = Mathf::MoveTowards(_currentProgress, 0.0f, step);
  ApplyColor();
}

void EmissionScaler::ApplyColor() {
  Renderer* renderer = _renderer.Get();
  if (!renderer) return;
  // Each channel is blended on its own: at progress 0.5 the default colours give (0.5, 0.225,
  // 0.05, 1).
  const Color color{Mathf::Lerp(_minColor.r, _maxColor.r, _currentProgress), Mathf::Lerp(_minColor.g, _maxColor.g, _currentProgress),
                    Mathf::Lerp(_minColor.b, _maxColor.b, _currentProgress), Mathf::Lerp(_minColor.a, _maxColor.a, _currentProgress)};
  renderer->SetPropertyColor(EmissionColorProperty, color);
  // Our renderer adds the glow by strength: full strength, as the colour itself fades to black.
  renderer->SetPropertyFloat(EmissionStrengthProperty, 1.0f);
}
