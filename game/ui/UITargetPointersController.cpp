/*
 * Once the level has started and the scan watch allows it, Scan gathers the enemies around the
 * player, keeps those outside the camera's view and passes them by index to the trackers. The
 * trackers then follow their targets themselves, frame by frame. The gathered list outlives the
 * scan because InCombat answers from whether it is empty.
 */
#include "game/ui/UITargetPointersController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/render/Camera.h"
#include "game/core/GameConstants.h"
#include "game/flow/LevelManager.h"
#include "game/player/PlayerBehaviour.h"
#include "game/ui/ScreenEdgePlacement.h"
#include "game/ui/UITracker.h"

using namespace engine;

void UITargetPointersController::Describe(TypeBuilder<UITargetPointersController>& type) {
  type.Field("_scanRadius", &UITargetPointersController::_scanRadius)
      .Field("_scanRate", &UITargetPointersController::_scanRate)
      .Field("_trackers", &UITargetPointersController::_trackers);
}

void UITargetPointersController::Awake() { _player = PlayerBehaviour::Instance(); }

void UITargetPointersController::Update() {
  _scanWatch.Tick(Time().DeltaTime());
  const LevelManager* level = LevelManager::Instance();
  if (level && level->LevelStarted() && _scanWatch.Check(_scanRate)) Scan();
}

void UITargetPointersController::Scan() {
  if (!_player) _player = PlayerBehaviour::Instance();
  const PlayerBehaviour* player = _player.Get();
  const Camera* camera = Camera::Main(world());
  // Leaving here keeps the previous list, so InCombat goes on giving the last scan's answer.
  if (!player || !camera) return;
  player->GetEnemiesAround(player->transform().Position(), _scanRadius, GameConstants::EnemyMask(), _enemiesAround);
  _offScreen.clear();
  for (EntityBehaviour* enemy : _enemiesAround) {
    const Vector3 screen = camera->WorldToScreenPoint(enemy->transform().Position());
    if (ScreenEdgePlacement::IsOffScreen(screen, {}, camera->PixelWidth(), camera->PixelHeight())) {
      _offScreen.push_back(enemy);
    }
  }
  // With three enemies and five trackers, trackers 0 to 2 get a new target, while 3 and 4 keep the
  // one they had.
  for (std::size_t i = 0; i < _offScreen.size() && i < _trackers.size(); ++i) {
    if (UITracker* tracker = _trackers[i].Get()) tracker->SetTarget(_offScreen[i]);
  }
}
