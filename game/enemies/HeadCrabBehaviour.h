#pragma once

#include <memory>

#include "engine/content/Curve.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/MyTimer.h"
#include "game/core/StopWatch.h"

struct AudioData;

// A small enemy that runs at a human and leaps at it along an authored height curve. Whoever it
// touches in flight is bitten: the player is only nipped and the crab bounces off; any other human
// the bite kills gets the crab fixed on its head and, 1.75 s later, rises as a monster when its
// body can mutate. The crab's logic runs after the frame's updates; the leap and the bite are
// tasks of its scheduler ("Jump", "Attaching").
class HeadCrabBehaviour : public EnemyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<HeadCrabBehaviour>& type);

  static const int JumpTriggerParam;
  static constexpr float ContactInterval = 0.1f;          // s of flight between contact searches
  static constexpr float ContactRadius = 0.75f;           // m round the crab
  static constexpr float RiseDelay = 1.75f;               // s on the head before the body rises
  static constexpr float AttachingTime = 2.0f;            // s: lifetime of the "Attaching" task
  static constexpr float TakeOffSpeed = 12.0f;            // m/s toward the curve's height
  static constexpr float TurnRate = 500.0f;               // degrees per second while chasing
  static constexpr float PlayerNoticeRange = 16.0f;       // m: nearer than this the crab keeps looking
  static constexpr float ChasingRescanInterval = 2.0f;    // s between target searches while chasing
  static constexpr float SearchingRescanInterval = 1.0f;  // s between them without a target
  static constexpr float PlayerBite = 1.0f;               // health points
  static constexpr float KillingBite = 999.0f;            // health points

  // Fired when the crab has fixed itself on a head.
  engine::Event<> OnAttached;

  bool IsAttched() const { return _isAttched; }
  bool isJumping() const;
  bool isAttaching() const;

  void Awake() override;
  void LateUpdate() override;

  // Ignored while the crab sits on a head.
  void TakeDamage(const AttackInfo& info) override;

 private:
  bool Alive() const;
  void FindTarget(float interval);
  void PrepareJump();
  void Jump();
  void Attach();
  // The bite of a human other than the player; false when the crab bounced off or has no victim.
  bool BiteToDeath(HumanBehaviour& human);
  void SitOnHead(HumanBehaviour& human);
  void BounceOff();
  void PlayOnce(const std::shared_ptr<const AudioData>& sound);

  float _attackRange = 2.5f;   // m from which it leaps
  float _attackRate = 2.0f;    // s between leaps
  float _chasingRange = 5.0f;  // m
  float _chasingSpeed = 1.5f;  // m/s
  float _knockbackForce = 100.0f;
  engine::Curve _heightCurve;  // height factor over the leap's 0..1
  engine::Curve _speedCurve;   // forward speed factor over the leap's 0..1
  float _jumpHeight = 1.75f;   // m
  float _jumpTime = 0.75f;     // s of flight
  float _jumpSpeed = 4.0f;     // m/s
  float _jumpDeley = 0.5f;     // s of crouch before take-off
  std::shared_ptr<const AudioData> _attackSound;
  std::shared_ptr<const AudioData> _attachSound;

  StopWatch _findTargetWatch{0.0f, true};
  StopWatch _jumpDeleyWatch{0.0f, true};
  StopWatch _jumpWatch{0.0f, true};
  StopWatch _jumpTargetWatch{0.0f, true};
  StopWatch _headAttackWatch{0.0f, true};
  MyTimer _attackTimer;
  engine::Ref<HumanBehaviour> _human;
  ControllerPhysics* _physics = nullptr;
  engine::Vector3 _jumpDirection{0.0f};
  float _jumpStartHeight = 0.0f;
  bool _isAttched = false;
};
