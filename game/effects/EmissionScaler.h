#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/effects/WeaponEventListener.h"

namespace engine {
class Renderer;
template <class T>
class TypeBuilder;
}  // namespace engine

// A barrel that glows hotter with every shot and cools between them: the glow's progress rises by
// _increaseStep x the frame time at each shot and falls by _decreaseStep per second, and the
// colour runs from _minColor (cold) to _maxColor (hot).
class EmissionScaler : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<EmissionScaler>& type);

  static constexpr const char* EmissionColorProperty = "_EmissionColor";
  static constexpr const char* EmissionStrengthProperty = "_EmissionStrength";

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void IncreaseEmission(float step);
  void DecreaseEmission(float step);
  float CurrentProgress() const { return _currentProgress; }

 private:
  void HandleShot();
  void ApplyColor();

  engine::Ref<engine::Renderer> _renderer;
  engine::Ref<WeaponObject> _weapon;
  WeaponEventListener<EmissionScaler> _shotListener{&WeaponObject::OnShoot, &EmissionScaler::HandleShot};
  engine::Color _maxColor{1.0f, 0.45f, 0.1f, 1.0f};
  engine::Color _minColor{0.0f, 0.0f, 0.0f, 1.0f};
  float _increaseStep = 5.0f;
  float _decreaseStep = 1.0f;  // per second
  float _currentProgress = 0.0f;
};
