#pragma once

#include <memory>

#include "engine/content/TemplateRef.h"
#include "game/actors/EnemyBehaviour.h"
#include "game/core/IPooledObject.h"
#include "game/core/MyTimer.h"

struct AudioData;

// A small cannibal that crawls straight ahead and after `_crawlingTime` grows into an adult: the
// adult comes from its pool in the child's place and the child dies by its own hand.
class ChildCannibalBehaviour : public EnemyBehaviour, public IPooledObject {
 public:
  static void Describe(engine::TypeBuilder<ChildCannibalBehaviour>& type);

  // The adults' pool is topped up to this many copies by each child that starts.
  static constexpr int AdultPoolSize = 10;
  static constexpr int ParticlesPoolSize = 3;
  static constexpr float AdultRise = 0.5f;      // m above the child
  static constexpr float ParticlesRise = 0.25f;  // m above the child
  static constexpr float GrowingUpDamage = 999.0f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnObjectSpawn() override;
  void TakeRecoil(const engine::Vector3& direction) override;

 private:
  void GrowUp();

  float _crawlingTime = 0.0f;   // s until it grows up
  float _crawlingSpeed = 1.5f;  // m/s
  engine::TemplateRef _transformationParticles;
  engine::TemplateRef _adultTemplate;
  std::shared_ptr<const AudioData> _transformationSound;
  MyTimer _crawlingTimer;
};
