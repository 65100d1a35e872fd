/*
 * Turns a prepared tree into live objects in two passes over the same node list. The first creates
 * each object with its transform, state and components and records it in `created` under its node
 * index; the second runs the field setters, which look up other objects by that index. The
 * activation batch spans both passes, so it must stay open until the last setter has run.
 */
#include "engine/content/ObjectTree.h"

#include "engine/core/World.h"

namespace engine {

void ObjectTree::Build(World& world, Transform* parent, const std::optional<Placement>& placement,
                       std::vector<GameObject*>& created) const {
  World::ActivationBatch batch(world);
  created.resize(nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ObjectNode& node = nodes[i];
    const ObjectDescription& description = *node.description;
    // Parents come before children in the list, so created[node.parent] is already filled here.
    Transform* nodeParent = node.parent < 0 ? parent : &created[static_cast<std::size_t>(node.parent)]->transform();
    GameObject& object = world.CreateGameObject(description.name, nodeParent);
    object.SetTag(description.tag);
    object.SetLayer(description.layer);
    Transform& transform = object.transform();
    transform.SetLocalScale(description.scale);
    if (node.parent < 0 && placement) {
      transform.SetPositionAndRotation(placement->position, placement->rotation);
    } else {
      transform.SetLocalPosition(description.position);
      transform.SetLocalRotation(description.rotation);
    }
    if (!description.active) object.SetActive(false);
    for (const ComponentDescription& component : description.components) {
      Component& attached = object.AttachComponent(component.type->createComponent());
      if (!component.enabled) attached.SetEnabled(false);
    }
    created[i] = &object;
  }

  BuildScope scope{created.data(), 0};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const ObjectNode& node = nodes[i];
    const auto& components = created[i]->Components();
    const auto& descriptions = node.description->components;
    for (std::size_t c = 0; c < descriptions.size(); ++c) {
      // Slot 0 is the Transform; the described components follow in order.
      void* typed = descriptions[c].type->fromComponent(*components[c + 1]);
      for (const PreparedField& field : descriptions[c].fields) {
        // Set anew for each field: in an instance starting at node 5, the template's own fields
        // use base 5, while an override with shift -5 uses base 0.
        scope.base = node.scopeBase + field.scopeShift;
        field.set(field.field->access(typed), scope);
      }
    }
  }
}

}  // namespace engine
