#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/AuthoredLayerMask.h"
#include "game/core/IPooledObject.h"
#include "game/enemies/CannibalBehaviour.h"

namespace engine {
class Puppet;
class PuppetBalance;
class Transform;
}  // namespace engine

// The falling cannibal: it drops as a limp ragdoll (from a tree), lies until its body touches the
// ground, gets up through its puppet when the puppet has its balance back, and then chases and
// bites like the other cannibals, its bite landing at the start of the blow.
class GettingUpEnemyBehaviour : public CannibalBehaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<GettingUpEnemyBehaviour>& type);

  static const int Trigger1Param;
  static constexpr float HitUnpin = 20.0f;
  static constexpr float LandedHeight = 0.25f;   // m between the body's root and the ground
  static constexpr float GroundProbe = 100.0f;   // m
  static constexpr float StandUpRise = 1.0f;     // m above the body where the actor is put

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  void OnObjectSpawn() override;

  // Starts the fall anew; content calls it for a cannibal that does not fall by itself.
  void StartFalling();

  bool IsStandUp() const { return _isStandUp; }
  bool IsTriggered() const { return _isTriggered; }
  // The distance below the body's root to the ground; infinite over no ground within reach.
  float GroundHeight() const;

 protected:
  void AttackCallback() override;
  void HitReaction() override;

 private:
  engine::Routine Fall();
  engine::Routine StandUp();
  void StandUpStart();

  // Marks where the visible body lies when it gets up; unauthored, the puppet's root body does.
  engine::Ref<engine::Transform> _modelTransform;
  AuthoredLayerMask _groundMask;
  float _forceStrength = 1.0f;  // N·s given to every body as it falls
  float _triggerTime = 2.0f;    // s after the push before the landing test
  bool _fallAtStart = true;
  float _chasingSpeed = 1.5f;  // m/s
  float _chasingRange = 5.0f;  // m
  std::shared_ptr<const AudioData> _landSound;
  engine::Puppet* _puppet = nullptr;
  engine::PuppetBalance* _puppetBehaviour = nullptr;
  bool _isTriggered = false;
  bool _isStandUp = false;
};
