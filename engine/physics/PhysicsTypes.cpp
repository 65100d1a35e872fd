/*
 * Adds the physics component types to a registry, pairing each class with the text name content
 * uses for it, so changing a string here changes what content has to say.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Puppet.h"
#include "engine/physics/PuppetBalance.h"
#include "engine/physics/PuppetMuscle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
  // Collider itself is abstract; its Describe lists the fields _center and _isTrigger.
  registry.Add<Collider>("Collider");
  registry.Add<BoxCollider>("BoxCollider");
  registry.Add<SphereCollider>("SphereCollider");
  registry.Add<CapsuleCollider>("CapsuleCollider");
  registry.Add<CharacterController>("CharacterController");
  registry.Add<Rigidbody>("Rigidbody");
  registry.Add<PuppetMuscle>("PuppetMuscle");
  registry.Add<Puppet>("Puppet");
  registry.Add<PuppetBalance>("PuppetBalance");
}

}  // namespace engine
