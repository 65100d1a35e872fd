/*
 * Runs as a step of the virtual camera's pipeline: one pass per frame eases a stored offset toward
 * a target ahead of the player, adds it to the camera state's raw position if the setting allows,
 * then corrects that position so the player stays in view. The offset carries over between passes,
 * while the position arrives anew in the state. The correction comes last because it has to see
 * the position with the offset already in it.
 */
#include "game/player/PlayerVisionCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserDataManager.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

bool PlayerVisionCamera::UseVisionAssist() {
  const ::UserDataManager* user = GameManager::UserDataManager();
  return user && user->UseViewAssitance;
}

PlayerBehaviour* PlayerVisionCamera::Player() {
  // Looked up again on each call until an instance exists, then kept; callers still have to handle
  // null.
  if (!_player) _player = PlayerBehaviour::Instance();
  return _player.Get();
}

void PlayerVisionCamera::PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraState& state,
                                           float deltaTime) {
  // The pipeline calls this for several stages; acting on just one keeps the easing from advancing
  // more than once per pass.
  if (stage != ApplyAfter || !GameManager::Initialized()) return;
  PlayerBehaviour* player = Player();
  if (!player) return;
  CameraFollow* follow = camera.Follow();
  if (follow && !follow->Target()) follow->SetTarget(&player->transform());

  const Vector3 forward = player->transform().Forward();
  Vector3 desired = forward * OffsetStreangth;
  // Capped at 1 so that a long frame lands on the desired offset instead of overshooting it.
  float rate = std::min(NonCombatSpeed * deltaTime, 1.0f);
  if (const EntityBehaviour* target = player->Target()) {
    // With MaxDistance 6.5, a target 3.25 m away gives a farness of 0.5: the offset is 1.25 times
    // OffsetStreangth and the rate 0.575 * CombatSpeed per second. A close target therefore gets
    // both a shorter offset and a slower approach to it.
    const float farness = Mathf::InverseLerp(
        0.0f, MaxDistance, Distance(player->transform().Position(), target->transform().Position()));
    desired = forward * OffsetStreangth * (0.5f + 1.5f * farness);
    rate = std::min((0.15f + 0.85f * farness) * CombatSpeed * deltaTime, 1.0f);
  }
  // Eased even with assistance off, so switching it on applies the current offset rather than one
  // that starts from zero.
  _lastOffset += (desired - _lastOffset) * rate;

  const bool assist = UseVisionAssist();
  if (follow) follow->SetDamping(assist ? DampingWithAssist : DampingWithouAssist);
  if (assist) state.RawPosition += _lastOffset;
  // Runs with assistance off too, since follow damping alone can let the player drift toward the
  // edge.
  KeepInView(*player, state);
}

void PlayerVisionCamera::KeepInView(const PlayerBehaviour& player, CameraState& state) const {
  const engine::Camera* lens = GetComponent<engine::Camera>();
  if (!lens) return;
  const Transform& eye = lens->transform();
  const Vector3 toPlayer = player.transform().Position() - state.RawPosition;
  const float depth = Dot(toPlayer, eye.Forward());
  // A player level with or behind the camera has no place on the screen to correct, and the
  // extents below would be zero or negative.
  if (depth <= 0.0f) return;
  // Half the visible height at the player's depth, scaled by the share: at 10 m with a 60 degree
  // field of view, 0.7 * 10 * tan(30) is about 4.04 m.
  const float halfHeight = InViewShare * depth * std::tan(0.5f * lens->FieldOfView() * Mathf::Deg2Rad);
  const float halfWidth = halfHeight * lens->Aspect();
  // Across the screen: along the camera's right, which lies level under a camera without roll.
  const float across = Dot(toPlayer, eye.Right());
  // The difference is zero inside the band and the signed excess outside it, so the camera moves
  // just far enough to put the player on the band's edge.
  state.RawPosition += eye.Right() * (across - Mathf::Clamp(across, -halfWidth, halfWidth));
  // Up the screen: along the ground, the way the camera's up leans; a level camera has no such way.
  const Vector3 lean{eye.Up().x, 0.0f, eye.Up().z};
  const float leanLength = Magnitude(lean);
  // The length is the sine of the camera's pitch, so 0.1 is about 6 degrees; below that the
  // division by it would turn a small excess into a huge shift.
  if (leanLength < 0.1f) return;
  // The sideways shift above was perpendicular to the camera's up, so toPlayer still gives the
  // correct height here.
  const float up = Dot(toPlayer, eye.Up());
  // A metre along the ground moves the view only leanLength metres along the camera's up, hence
  // the second division: an excess of 1 m at a lean of 0.5 needs a 2 m shift.
  state.RawPosition += lean / leanLength * ((up - Mathf::Clamp(up, -halfHeight, halfHeight)) / leanLength);
}

void PlayerVisionCamera::Describe(TypeBuilder<PlayerVisionCamera>& type) {
  type.Field("OffsetStreangth", &PlayerVisionCamera::OffsetStreangth)
      .Field("NonCombatSpeed", &PlayerVisionCamera::NonCombatSpeed)
      .Field("CombatSpeed", &PlayerVisionCamera::CombatSpeed)
      .Field("MaxDistance", &PlayerVisionCamera::MaxDistance)
      .Field("DampingWithAssist", &PlayerVisionCamera::DampingWithAssist)
      .Field("DampingWithouAssist", &PlayerVisionCamera::DampingWithouAssist)
      .Field("ApplyAfter", &PlayerVisionCamera::ApplyAfter);
}
