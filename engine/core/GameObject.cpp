/*
 * Builds a scene node around its Transform and keeps its components in step with its place in the
 * hierarchy. SetActive runs PropagateActivation, which settles the flags of the whole subtree
 * before any component is refreshed, so callbacks see the final state. AttachComponent and
 * RemoveDestroyedComponents invalidate the world's lookup lists, because those hold raw component
 * pointers.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {
  auto transform = std::unique_ptr<Transform>(new Transform());
  _transform = transform.get();
  // Attached by hand rather than through AttachComponent, so no Refresh runs while the object is
  // still being built.
  transform->_gameObject = this;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Components go first, newest first, while the object they point at still exists.
  while (!_components.empty()) _components.pop_back();
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer >= LayerCount) {
    Log::Error("Layer ", layer, " for '", _name, "' is outside 0..31; the layer stays ", _layer);
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  PropagateActivation();
}

Component& GameObject::AttachComponent(std::unique_ptr<Component> component) {
  Component& attached = *component;
  attached._gameObject = this;
  _components.push_back(std::move(component));
  _world->_lookup.Invalidate();
  // Refresh comes last because a lifecycle call may already look up this component or its object.
  attached.Refresh();
  return attached;
}

void GameObject::PropagateActivation() {
  const Transform* parent = _transform->Parent();
  const bool parentActive = !parent || parent->gameObject()._activeInHierarchy;
  World::ActivationScope scope(*_world);
  World::ActivationLists& lists = scope.Lists();
  CollectActivationChanges(parentActive, lists.changed);
  if (lists.changed.empty()) return;
  // The first entry speaks for all: a child changes only to the value its parent just took.
  if (lists.changed.front()->_activeInHierarchy) {
    _world->WakeObjects(lists);
  } else {
    for (GameObject* object : lists.changed) object->RefreshComponents();
  }
}

void GameObject::CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed) {
  const bool active = parentActive && _activeSelf;
  // Descendants depend on this flag alone, so an unchanged object ends the walk. A child switched
  // off itself keeps its subtree out when the parent wakes.
  if (active == _activeInHierarchy) return;
  _activeInHierarchy = active;
  changed.push_back(this);
  for (Transform* child : _transform->Children()) child->gameObject().CollectActivationChanges(active, changed);
}

void GameObject::RefreshComponents() {
  // By index: a lifecycle call may add components to this object.
  for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Refresh();
}

void GameObject::RemoveDestroyedComponents() {
  std::erase_if(_components, [](const auto& component) { return component->_destroying; });
  _world->_lookup.Invalidate();
}

}  // namespace engine
