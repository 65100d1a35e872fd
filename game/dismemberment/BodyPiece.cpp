/*
 * Breaks a piece by switching game objects off and on and restarting its particle systems,
 * skipping references that are not set. The method is const because it changes only the objects
 * referred to; the piece itself stores no broken state.
 */
#include "game/dismemberment/BodyPiece.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace Dismemberment {

void BodyPiece::DestroyBodyPart() const {
  if (BodyPartToDisable) BodyPartToDisable->SetActive(false);
  if (BodyPartToEnable) BodyPartToEnable->SetActive(true);
  for (const Ref<ParticleSystem>& particles : Particles) {
    if (ParticleSystem* system = particles.Get()) system->Restart();
  }
}

void BodyPiece::Describe(TypeBuilder<BodyPiece>& type) {
  type.Field("BodyPartToDisable", &BodyPiece::BodyPartToDisable)
      .Field("BodyPartToEnable", &BodyPiece::BodyPartToEnable)
      .Field("Particles", &BodyPiece::Particles);
}

}  // namespace Dismemberment
