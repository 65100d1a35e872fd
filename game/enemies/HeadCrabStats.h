#pragma once

#include "engine/core/Ref.h"
#include "game/actors/EntityStats.h"

class HeadCrabBehaviour;

// The head crab's health. A crab that has fixed itself on a head counts as dead from that moment:
// it reports its death (OnDied, then OnDiedCB) when it attaches, so goals and spawners count it as
// killed and no search targets it, without the usual death step that would switch it off.
class HeadCrabStats : public EntityStats {
 public:
  static void Describe(engine::TypeBuilder<HeadCrabStats>& type);

  bool IsDead() const override;

  void Awake() override;
  void OnDestroy() override;

 private:
  void ProcessAttach();

  engine::Ref<HeadCrabBehaviour> _crab;
};
