#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/dismemberment/BodyPiece.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class EntityStats;

namespace Dismemberment {

// Decides which pieces an actor loses as it is hurt: `_parts` fall off one at a time, in random
// order, as damage adds up (the last one when 85% of the maximum health is gone); a devastating
// hit breaks all of `_critParts` and one of `_critRandomParts`; death breaks `_deadParts`. The
// lists are consumed over the object's life and never refilled.
class DismembermentBehaviour : public engine::Behaviour {
 public:
  static void Describe(engine::TypeBuilder<DismembermentBehaviour>& type);

  static constexpr float DismemberedHealthShare = 0.85f;

  engine::Event<> OnPieceBroken;

  void Awake() override;

 private:
  void ProccesDamage();
  void DestroyRandomPart();
  void ProcessCritDamage();
  void ProcessRandomCritDamage();
  void ProcessDead();
  void Break(const BodyPiece& piece);
  void BreakAll(const std::vector<BodyPiece>& pieces);
  void BreakOneAtRandom(std::vector<BodyPiece>& pieces);

  engine::Ref<EntityStats> _entity;
  std::vector<BodyPiece> _parts;
  std::vector<BodyPiece> _deadParts;
  std::vector<BodyPiece> _critParts;
  std::vector<BodyPiece> _critRandomParts;
  float _lastHealth = 0.0f;
  float _damageDone = 0.0f;
  float _healthDelta = 0.0f;  // damage per piece of _parts
};

}  // namespace Dismemberment
