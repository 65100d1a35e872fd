#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

template <class T>
class TypeBuilder;

class Puppet;

// Keeps a living puppet on its feet, and lets it lose its footing: while off balance the puppet
// has no pins and weak muscles, so it falls and tumbles with its joints held, then after
// `_regainTime` seconds it has its full strength back and rises into the animated pose. A dead
// puppet has lost its balance too: it regains it `_regainTime` seconds after it lives again.
class PuppetBalance : public Behaviour {
 public:
  static void Describe(TypeBuilder<PuppetBalance>& type);

  // Fired when the puppet has its full strength back after a loss of balance.
  Event<> OnRegainBalance;

  bool IsBalanced() const { return _offBalanceFor < 0.0f; }
  // Loses balance at once, whatever the puppet was doing.
  void KillStart();

  void SetRegainTime(float seconds) { _regainTime = seconds; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Regain();

  float _lostMuscleWeight = 0.3f;  // share of the muscles' strength kept while off balance
  float _regainTime = 2.0f;        // s off balance; 0 or less: until the puppet is made alive again
  Puppet* _puppet = nullptr;
  float _offBalanceFor = -1.0f;  // s, or negative while balanced
};

}  // namespace engine
