#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class EntityStats;

namespace engine {
class Image;
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

// The player's own health, always on screen: a bar and "current / max", and a flash over the bar
// that goes red at a hit and green at a heal and fades, so a hit is felt even when the eyes are on
// the fight.
class PlayerHealthUI : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerHealthUI>& type);

  static constexpr engine::Color HitColor{0.95f, 0.15f, 0.12f, 1.0f};
  static constexpr engine::Color HealColor{0.25f, 0.95f, 0.35f, 1.0f};

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void HandleHit() { ShowChange(HitColor); }
  void HandleHeal() { ShowChange(HealColor); }
  void ShowChange(const engine::Color& flash);
  void ShowHealth();

  engine::Ref<engine::Image> _fill;
  engine::Ref<engine::Text> _text;
  engine::Ref<engine::Image> _flash;
  float _flashTime = 0.5f;  // s for a flash to fade
  engine::Ref<EntityStats> _stats;
  engine::Color _flashColor{0.0f, 0.0f, 0.0f, 0.0f};
  float _flashLeft = 0.0f;  // s
  int _shownHealth = -1;    // the text is rebuilt only when the figure changes
};
