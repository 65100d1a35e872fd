#pragma once

class EnemyBehaviour;

// What holding an enemy out of a fight means: layer 0, where no search finds it, and no looking
// for targets or answering attackers. Released, it is back on the enemy layer and hunts again.
struct CombatPassivity {
  static void Hold(EnemyBehaviour& enemy);
  static void Release(EnemyBehaviour& enemy);
};
