/*
 * Derives an actor's extent in the world from its character controller's capsule. Bottom and Top
 * are the capsule's centre height minus and plus its half height, and Centre uses the same centre
 * height. Each function handles a missing controller itself, so callers need not test for one.
 */
#include "game/weapons/ActorBounds.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "game/actors/EntityBehaviour.h"

using namespace engine;

namespace {

// The capsule's centre height and half height in the world.
float CentreHeight(const EntityBehaviour& actor, const CharacterController& controller) {
  return actor.transform().TransformPoint(controller.Center()).y;
}

float HalfHeight(const EntityBehaviour& actor, const CharacterController& controller) {
  // The scale includes that of the parents: height 2 at scale 1.5 gives 1.5. With the centre at
  // world height 1.5, Bottom is then 0 and Top 3.
  return controller.Height() * 0.5f * actor.transform().LossyScale().y;
}

}  // namespace

float ActorBounds::Radius(const EntityBehaviour& actor) {
  const CharacterController* controller = actor.Controller();
  return controller ? controller->Radius() : 0.0f;
}

float ActorBounds::Bottom(const EntityBehaviour& actor) {
  const CharacterController* controller = actor.Controller();
  if (!controller) return actor.transform().Position().y;
  return CentreHeight(actor, *controller) - HalfHeight(actor, *controller);
}

float ActorBounds::Top(const EntityBehaviour& actor) {
  const CharacterController* controller = actor.Controller();
  if (!controller) return actor.transform().Position().y;
  return CentreHeight(actor, *controller) + HalfHeight(actor, *controller);
}

Vector3 ActorBounds::Centre(const EntityBehaviour& actor) {
  const Vector3 position = actor.transform().Position();
  const CharacterController* controller = actor.Controller();
  if (!controller) return position;
  // Only the height comes from the capsule; a sideways offset of the controller's centre is not
  // followed.
  return {position.x, CentreHeight(actor, *controller), position.z};
}
