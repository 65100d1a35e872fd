#pragma once

#include <memory>
#include <string>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/MyTimer.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

struct AudioData;

// The mother: a stationary enemy that gives birth to children while the player is near. She
// neither moves nor attacks; killing every mother wins a DestroyMomTask level. The first child
// comes in the first frame the player is within range, then one every _spawnRate seconds of time
// spent in range (the count pauses while the player is away).
class MomBehaviour : public EnemyBehaviour {
 public:
  static void Describe(engine::TypeBuilder<MomBehaviour>& type);

  static const int SpawnTriggerParam;
  // A pool holding more copies than this is big enough; otherwise she adds PoolShare children.
  static constexpr int SharedPoolCap = 9;
  static constexpr int PoolShare = 5;

  void Awake() override;
  // Fills the children's pool.
  void Start() override;
  void Update() override;

 protected:
  void ProcessDeath() override;

 private:
  bool PlayerInRange();
  void SpawnChild();

  float _spawnRate = 1.0f;        // s between births
  float _startSpawnRange = 1.0f;  // m from the player (in 3D) within which she gives birth
  engine::Ref<engine::Transform> _spawnPoint;
  engine::TemplateRef _childTemplate;
  engine::ParticleSystem* _spawnFX = nullptr;
  std::shared_ptr<const AudioData> _idleSound;
  std::shared_ptr<const AudioData> _spawnChildSound;
  std::string _poolTag;
  MyTimer _spawnTimer;
};
