#pragma once

#include "engine/camera/CameraExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class PlayerBehaviour;

// The player camera's look-ahead: after the chosen pipeline stage it shifts the camera along the
// player's facing, by OffsetStreangth without a target and from half to twice that as the target
// is nearer or farther (up to MaxDistance), easing toward the shift at its own rate. The shift is
// tracked always but applied only with view assistance on, which also picks the follow damping.
// It acts only once the game state is loaded.
//
// However far the look-ahead and the follow's lag carry the camera, the character stays within
// InViewShare of the half screen from its middle, on both axes, so it is never pushed off screen.
//
// A follow component left without a target is pointed at the player: the rig and the player come
// from separate templates, which cannot name each other.
class PlayerVisionCamera : public engine::CameraExtension {
 public:
  static void Describe(engine::TypeBuilder<PlayerVisionCamera>& type);

  float OffsetStreangth = 0.0f;  // m
  float NonCombatSpeed = 1.0f;   // per second
  float CombatSpeed = 1.5f;      // per second
  float MaxDistance = 6.5f;      // m
  engine::Vector3 DampingWithAssist{0.0f};
  engine::Vector3 DampingWithouAssist{0.0f};
  engine::CameraStage ApplyAfter = engine::CameraStage::Body;

  static constexpr float InViewShare = 0.7f;

  // The player's setting; off until the game state is loaded.
  static bool UseVisionAssist();
  // The shift as tracked so far.
  const engine::Vector3& LastOffset() const { return _lastOffset; }

  void PostPipelineStage(engine::VirtualCamera& camera, engine::CameraStage stage, engine::CameraState& state,
                         float deltaTime) override;

 private:
  // The player's character; taken when first needed, as the rig may wake before the player.
  PlayerBehaviour* Player();
  // Moves the camera along the ground just enough to keep the character in view.
  void KeepInView(const PlayerBehaviour& player, engine::CameraState& state) const;

  engine::Ref<PlayerBehaviour> _player;
  engine::Vector3 _lastOffset{0.0f};
};
