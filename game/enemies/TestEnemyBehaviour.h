#pragma once

#include <memory>
#include <string_view>

#include "game/enemies/CannibalBehaviour.h"

// The plain cannibal: walks to the nearest human and bites; it may burst into a rage the first
// time it spots someone, and shows rage now and then while no full path reaches its target.
class TestEnemyBehaviour : public CannibalBehaviour {
 public:
  static void Describe(engine::TypeBuilder<TestEnemyBehaviour>& type);

  static const int OnRagedTriggerParam;
  static constexpr std::string_view EmoteTaskName = "Emote";
  static constexpr float EmoteTaskTime = 1.2f;  // s
  static constexpr float RageChance = 25.0f;    // percent

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void UpdateTarget();
  bool IsEmoting() const { return _taskManager.ContainsTask(EmoteTaskName); }
  bool IsRaged() const { return _isRaged; }

 protected:
  void TryUpdateTarget(float seconds);
  void AttackCallback() override;
  void HitReaction() override;

  float _moveSpeed = 2.0f;     // m/s
  float _chasingRange = 8.0f;  // m

 private:
  void Rage();
  void Aggro();

  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _rageSound;
  MyTimer _emoteTimer;
  int _hitReactionNumber = 0;
  bool _isRaged = false;  // never cleared, also not by a pool
};
