/*
 * Registers the dismemberment types under their text names. BodyPiece is the element type of the
 * lists that DismembermentBehaviour describes as its fields.
 */
#include "game/dismemberment/DismembermentTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dismemberment/BodyPiece.h"
#include "game/dismemberment/DismembermentBehaviour.h"
#include "game/dismemberment/DismembermentPiecePhysics.h"

void RegisterDismembermentTypes(engine::TypeRegistry& registry) {
  registry.Add<Dismemberment::BodyPiece>("BodyPiece");
  registry.Add<Dismemberment::DismembermentBehaviour>("DismembermentBehaviour");
  registry.Add<Dismemberment::DismembermentPiecePhysics>("DismembermentPiecePhysics");
}
