#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "game/core/IPooledObject.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// One floating damage number, reused from the manager's pool: the damage (or "CRIT" in gold for a
// critical hit) at a font size growing with the damage. It rises and fades over _lifeTime, then
// switches itself off until the pool hands it out again.
class DamageNumbersInfo : public engine::Behaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<DamageNumbersInfo>& type);

  static constexpr engine::Color CritColor{1.0f, 0.85f, 0.0f, 1.0f};

  void SetText(int damage, bool isCritical);
  void OnObjectSpawn() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Text> _text;
  engine::Vector2 _textSize{40.0f, 80.0f};     // font sizes for the smallest and the largest damage
  engine::Vector2 _damageRange{1.0f, 100.0f};  // the damage given the smallest and the largest size
  float _lifeTime = 0.9f;                      // s
  float _riseSpeed = 1.5f;                     // m/s
  float _age = 0.0f;                           // s since spawned
  engine::Color _color = engine::Colors::White;
};
