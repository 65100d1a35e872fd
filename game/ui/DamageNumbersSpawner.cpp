/*
 * Turns an actor's damage events into floating numbers. Start subscribes to the actor and keeps
 * its controller and the manager; HandleDamage then works out a point, takes a number from the
 * manager and fills it from the actor's last attack. OnDestroy takes the subscription back.
 */
#include "game/ui/DamageNumbersSpawner.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/actors/EntityStats.h"
#include "game/ui/DamageNumbersInfo.h"
#include "game/ui/DamageNumbersManager.h"

using namespace engine;

void DamageNumbersSpawner::Describe(TypeBuilder<DamageNumbersSpawner>& type) {
  type.Field("_entity", &DamageNumbersSpawner::_entity);
}

void DamageNumbersSpawner::Start() {
  if (!_entity) _entity = GetComponentInParent<EntityStats>();
  EntityStats* stats = _entity.Get();
  if (!stats) return;
  stats->OnDamageTaken.Add(this, &DamageNumbersSpawner::HandleDamage);
  _controller = stats->GetComponent<CharacterController>();
  _manager = DamageNumbersManager::Instance();
}

void DamageNumbersSpawner::OnDestroy() {
  if (EntityStats* stats = _entity.Get()) stats->OnDamageTaken.Remove(this, &DamageNumbersSpawner::HandleDamage);
}

void DamageNumbersSpawner::HandleDamage() {
  DamageNumbersManager* manager = _manager.Get();
  if (!manager) return;
  // Over the top of the capsule, so the number clears the actor's body from the camera's angle.
  Vector3 position = _entity->transform().Position();
  if (const CharacterController* controller = _controller.Get()) {
    position = controller->transform().Position() + controller->Center();
    // Half the height leads from the capsule's centre to its top: a centre 1 m up with a height of
    // 2 m puts the number at 2 m.
    position.y += 0.5f * controller->Height();
  }
  DamageNumbersInfo* number = manager->SpawnNumber(position, QuaternionIdentity);
  if (!number) return;
  const AttackInfo& attack = _entity->LastAttack();
  // A critical hit passes the constant CritDamage, not the attack's own damage. Other damage is
  // rounded to the nearest whole number, so 12.5 becomes 13.
  const int value = attack.IsCritical() ? static_cast<int>(EntityStats::CritDamage)
                                      : static_cast<int>(std::lround(attack.Damage()));
  number->SetText(value, attack.IsCritical());
}
