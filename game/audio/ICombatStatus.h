#pragma once

// What the level music asks of the level's interface: whether a fight is on around the player.
// The in-level tracker controller answers it; a level without one stays calm.
class ICombatStatus {
 public:
  virtual ~ICombatStatus() = default;
  virtual bool InCombat() const = 0;
};
