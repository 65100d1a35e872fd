/*
 * Flips an enemy's layer and its CanFindTarget flag together, the flag being what GetHuman and
 * TakeDamage check before picking a target.
 */
#include "game/actors/CombatPassivity.h"

#include "engine/core/GameObject.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/GameConstants.h"

void CombatPassivity::Hold(EnemyBehaviour& enemy) {
  enemy.gameObject().SetLayer(0);
  enemy.CanFindTarget = false;
}

void CombatPassivity::Release(EnemyBehaviour& enemy) {
  enemy.gameObject().SetLayer(GameConstants::EnemyLayerIndex);
  enemy.CanFindTarget = true;
}
