/*
 * Fires the same projectile object over and over instead of taking copies from a pool, so a flight
 * still under way is cut short when the next shot is due.
 */
#include "game/weapons/ProjectileTester.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "game/weapons/ProjectileBehaviour.h"

using namespace engine;

void ProjectileTester::Describe(TypeBuilder<ProjectileTester>& type) {
  type.Field("_projectile", &ProjectileTester::_projectile)
      .Field("_a", &ProjectileTester::_a)
      .Field("_b", &ProjectileTester::_b)
      .Field("_fireRate", &ProjectileTester::_fireRate);
}

void ProjectileTester::Update() {
  _shootTimer.Tick(Time().DeltaTime());
  ProjectileBehaviour* projectile = _projectile.Get();
  const Transform* a = _a.Get();
  const Transform* b = _b.Get();
  if (!_shootTimer.Check(_fireRate) || !projectile || !a || !b) return;
  // Reached only with the projectile and both ends present, so time already counted is not lost
  // while one of them is missing.
  _shootTimer.Reset();
  GameObject& object = projectile->gameObject();
  object.SetActive(false);
  object.transform().SetPosition(a->Position());
  object.SetActive(true);
  // No actor is named as hit, so the test flight ends without blood.
  projectile->Initialize(::ShootResult(a->Position(), Normalize(b->Position() - a->Position()), b->Position(), nullptr));
}
