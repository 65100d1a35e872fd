#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/actors/HumanBehaviour.h"
#include "game/core/MyTimer.h"

namespace engine {
class Transform;
}

class PlayerAimBehaviour;
class PlayerInput;

// The player's character, and the one instance through which the rest of the game finds it. It
// walks under the touch joystick at its move speed times the weapon's speed factor, regains one
// health point every 10 s without hits, blocks melee blows from straight ahead while it holds a
// bat, and after an ad-paid revival gets up: no steering for 1 s, no hits for 5 s.
//
// It acts only while the level runs (or the scene has no level run) and it lives; aiming and
// firing are PlayerAimBehaviour's.
class PlayerBehaviour : public HumanBehaviour {
 public:
  static void Describe(engine::TypeBuilder<PlayerBehaviour>& type);

  static constexpr float RegenerationInterval = 10.0f;  // s without hits per health point
  // Above this dot of the flat, unnormalised offset to the attacker with the facing, a bat blocks.
  static constexpr float BatBlockDot = 0.96f;
  static constexpr float StandUpInputDeley = 1.0f;   // s without steering after a revival
  static constexpr float StandUpImmuneDeley = 4.0f;  // s more without taking hits

  static const int RessurectTriggerParam;

  // Set when the character is created; null once it is destroyed.
  static PlayerBehaviour* Instance() { return _instance.Get(); }

  PlayerAimBehaviour* Aim() const { return _aim; }
  // Where the ranged and the melee ally keep to beside the player.
  engine::Transform* RangerPoint() const { return _rangerPoint.Get(); }
  engine::Transform* MeleePoint() const { return _meleePoint.Get(); }
  bool CanBehave() const;

  // The ad-paid revival: full health, then getting up.
  void Ressurect();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // Both scale `speed` by the equipped weapon's SpeedMultiplier.
  void MoveInDirection(const engine::Vector3& direction, float speed) override;
  void MoveToPoint(const engine::Vector3& point, float speed) override;
  // Ignored once the level has finished, while getting up, and when the bat blocks it.
  void TakeDamage(const AttackInfo& info) override;

 protected:
  void ProcessDeath() override;

 private:
  void ProccesHit();
  bool BlocksWithBat(const AttackInfo& info) const;
  float WeaponSpeedMultiplier() const;
  engine::Routine StandUpDeley();

  static inline engine::Ref<PlayerBehaviour> _instance;
  PlayerInput* _input = nullptr;
  PlayerAimBehaviour* _aim = nullptr;
  MyTimer _healTimer{RegenerationInterval, 0.0f, true};
  engine::Ref<engine::Transform> _rangerPoint;
  engine::Ref<engine::Transform> _meleePoint;
  bool _gotUp = true;
  engine::RoutineHandle _standUp;
};
