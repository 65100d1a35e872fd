#pragma once

#include <memory>

#include "engine/content/AuthoredEvent.h"
#include "game/enemies/CannibalBehaviour.h"

// A cannibal that lies in wait and, the first time it spots someone, plays its waking sequence
// before it chases and bites. Optionally untouchable until woken: on the default layer, where the
// player's aim does not look, and taking hits for no damage.
class TriggerableCannibalBehaviour : public CannibalBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TriggerableCannibalBehaviour>& type);

  static const int Trigger1Param;

  // Fired when the waking sequence starts.
  engine::AuthoredEvent OnTriggerStarted;

  void Awake() override;
  void Start() override;
  void Update() override;

  void TakeDamage(const AttackInfo& info) override;
  void TakeRecoil(const engine::Vector3& direction) override;

  bool IsTriggered() const { return _isTriggered; }

 protected:
  void ProcessDeath() override;
  void AttackCallback() override;
  void HitReaction() override;
  // Back to waiting, as a pool hands the cannibal out again.
  void RequireTriggering();
  void UpdateTarget(float seconds, float range);

  float _chasingSpeed = 1.5f;  // m/s
  float _chasingRange = 5.0f;  // m
  float _triggerTime = 0.9f;   // s the waking sequence lasts
  bool _immortalOnTriggering = false;

 private:
  engine::Routine StartTrigger();

  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _triggerSound;
  bool _isTriggered = false;
  bool _requireTriggering = true;
};
