#pragma once

// An attacker whose attacks reach the player's allies once the level has progressed far enough
// (the head crab, which turns a fallen ally into a monster). Every other attack leaves allies
// unhurt.
class IBreaksAllyImmunity {
 public:
  virtual ~IBreaksAllyImmunity() = default;
};
