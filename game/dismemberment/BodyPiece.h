#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
template <class T>
class TypeBuilder;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Dismemberment {

// One piece an enemy can lose: the intact part that disappears, the severed copy that takes its
// place and the blood that bursts from it. Either object may be left out.
struct BodyPiece {
  static void Describe(engine::TypeBuilder<BodyPiece>& type);

  void DestroyBodyPart() const;

  engine::Ref<engine::GameObject> BodyPartToDisable;
  engine::Ref<engine::GameObject> BodyPartToEnable;
  std::vector<engine::Ref<engine::ParticleSystem>> Particles;
};

}  // namespace Dismemberment
