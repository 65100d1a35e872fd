/*
 * Turns an actor's damage, critical hit and death events into broken body pieces. Awake subscribes
 * the handlers and works out how much damage each entry of _parts stands for; ProccesDamage then
 * adds up lost health and breaks a part for each full share. Each broken piece is announced
 * through OnPieceBroken, whichever handler broke it.
 */
#include "game/dismemberment/DismembermentBehaviour.h"

#include <limits>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Random.h"
#include "game/actors/EntityStats.h"

using namespace engine;

namespace Dismemberment {

void DismembermentBehaviour::Awake() {
  EntityStats* stats = _entity.Get();
  if (!stats) return;
  stats->OnCritDamageTaken.Add(this, &DismembermentBehaviour::ProcessCritDamage);
  stats->OnCritDamageTaken.Add(this, &DismembermentBehaviour::ProcessRandomCritDamage);
  stats->OnDamageTaken.Add(this, &DismembermentBehaviour::ProccesDamage);
  stats->OnDied.Add(this, &DismembermentBehaviour::ProcessDead);
  // With a maximum health of 100 and five parts, each part costs 100 * 0.85 / 5 = 17 damage. With
  // no parts the share is infinite, so it is never reached.
  _healthDelta = _parts.empty() ? std::numeric_limits<float>::infinity()
                                : stats->MaxHealth() * DismemberedHealthShare / static_cast<float>(_parts.size());
  _lastHealth = stats->MaxHealth();
}

void DismembermentBehaviour::ProccesDamage() {
  // If the entity is gone, its last known health is used and the event adds no damage.
  const float health = _entity ? _entity->CurrentHealth() : _lastHealth;
  // Health regained since the last event counts as negative damage, so healing 10 puts the next
  // break off by 10.
  _damageDone += _lastHealth - health;
  _lastHealth = health;
  // Once the list is empty nothing more can break, and the loop could not end on a zero delta.
  while (!_parts.empty() && _damageDone >= _healthDelta) {
    // Only one share is taken off per part, so the rest carries over: with a share of 17, a hit of
    // 40 breaks two parts and leaves 6 towards the third.
    _damageDone -= _healthDelta;
    DestroyRandomPart();
  }
}

void DismembermentBehaviour::DestroyRandomPart() { BreakOneAtRandom(_parts); }
void DismembermentBehaviour::ProcessCritDamage() { BreakAll(_critParts); }
void DismembermentBehaviour::ProcessRandomCritDamage() { BreakOneAtRandom(_critRandomParts); }
void DismembermentBehaviour::ProcessDead() { BreakAll(_deadParts); }

void DismembermentBehaviour::Break(const BodyPiece& piece) {
  piece.DestroyBodyPart();
  OnPieceBroken.Invoke();
}

void DismembermentBehaviour::BreakAll(const std::vector<BodyPiece>& pieces) {
  for (const BodyPiece& piece : pieces) Break(piece);
}

void DismembermentBehaviour::BreakOneAtRandom(std::vector<BodyPiece>& pieces) {
  if (pieces.empty()) return;
  const auto index = static_cast<std::ptrdiff_t>(Random::Range(0, static_cast<int>(pieces.size())));
  pieces[static_cast<std::size_t>(index)].DestroyBodyPart();
  // Erased after its last use, because erasing moves later pieces into its place, and before the
  // event, so listeners run with the list already up to date.
  pieces.erase(pieces.begin() + index);
  OnPieceBroken.Invoke();
}

void DismembermentBehaviour::Describe(TypeBuilder<DismembermentBehaviour>& type) {
  type.Field("_entity", &DismembermentBehaviour::_entity)
      .Field("_parts", &DismembermentBehaviour::_parts)
      .Field("_deadParts", &DismembermentBehaviour::_deadParts)
      .Field("_critParts", &DismembermentBehaviour::_critParts)
      .Field("_critRandomParts", &DismembermentBehaviour::_critRandomParts);
}

}  // namespace Dismemberment
