#include "app/common/ScriptedPlayer.h"

#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/Camera.h"
#include "game/actors/EntityStats.h"
#include "game/enemies/MomBehaviour.h"
#include "game/flow/LevelManager.h"
#include "game/level/FinishTrigger.h"
#include "game/player/PlayerBehaviour.h"

namespace app {

using engine::Vector3;

namespace {

float GroundDistance(const Vector3& a, const Vector3& b) {
  return engine::Magnitude(Vector3(b.x - a.x, 0.0f, b.z - a.z));
}

bool IsAlive(const EntityBehaviour& actor) {
  return actor.IsActiveAndEnabled() && actor.Stats() && !actor.Stats()->IsDead();
}

}  // namespace

void ScriptedPlayer::BeforeFrame(engine::World& world, float deltaTime) {
  engine::Input& input = engine::Input::Of(world);
  LevelManager* level = LevelManager::Instance();
  if (level && !level->LevelStarted()) level->StartLevel();

  PlayerBehaviour* player = PlayerBehaviour::Instance();
  const engine::Camera* camera = engine::Camera::Main(world);
  if (!player || !IsAlive(*player) || !camera || (level && level->LevelFinished())) {
    _joystick.Lift(input);
    return;
  }

  const Vector3 position = player->transform().Position();
  if (_lastPosition) _walked += GroundDistance(*_lastPosition, position);
  _lastPosition = position;

  const std::optional<Goal> goal = FindGoal(world, position);
  const Vector3 direction = goal ? WalkDirection(world, position, *goal, deltaTime) : Vector3(0.0f);
  _joystick.Steer(input, *camera, direction);
}

std::optional<ScriptedPlayer::Goal> ScriptedPlayer::FindGoal(engine::World& world, const Vector3& from) {
  std::optional<Goal> nearest;
  float nearestDistance = std::numeric_limits<float>::infinity();
  const auto consider = [&](const Vector3& position, bool isMother) {
    const float distance = GroundDistance(from, position);
    if (distance >= nearestDistance) return;
    nearestDistance = distance;
    nearest = Goal{position, isMother};
  };

  std::vector<MomBehaviour*> mothers;
  world.FindObjectsOfType(mothers);
  for (const MomBehaviour* mother : mothers) {
    if (IsAlive(*mother)) consider(mother->transform().Position(), true);
  }
  if (nearest) return nearest;

  std::vector<FinishTrigger*> finishes;
  world.FindObjectsOfType(finishes);
  for (const FinishTrigger* finish : finishes) {
    if (finish->IsActiveAndEnabled()) consider(finish->transform().Position(), false);
  }
  return nearest;
}

Vector3 ScriptedPlayer::WalkDirection(engine::World& world, const Vector3& from, const Goal& goal, float deltaTime) {
  if (goal.isMother && GroundDistance(from, goal.position) <= MotherStandOff) return Vector3(0.0f);

  _sinceReplan += deltaTime;
  engine::NavigationSystem* navigation = world.GetSystem<engine::NavigationSystem>();
  if (navigation && _sinceReplan >= ReplanInterval) {
    _sinceReplan = 0.0f;
    navigation->CalculatePath(from, goal.position, engine::NavMeshAreas::AllAreas, _path);
  }
  // Without a mesh (or a path) the straight line is the best guess.
  Vector3 target = goal.position;
  for (const Vector3& corner : _path.Corners()) {
    if (GroundDistance(from, corner) > CornerReached) {
      target = corner;
      break;
    }
  }
  return Vector3(target.x - from.x, 0.0f, target.z - from.z);
}

std::string ScriptedPlayer::Summary() const {
  return "scripted player walked " + std::to_string(static_cast<int>(_walked)) + " m";
}

}  // namespace app
