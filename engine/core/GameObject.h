#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// A named node of the scene: a layer, an active flag, a Transform and components. It is active in
// the scene only when it and all its parents are active. Only a World creates game objects.
class GameObject final : public Object {
 public:
  static constexpr int LayerCount = 32;

  ~GameObject() override;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }

  int Layer() const { return _layer; }
  // Layers outside 0..31 are refused with a log line.
  void SetLayer(int layer);

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() const { return *_transform; }
  World& world() const { return *_world; }
  bool SurvivesSceneChange() const { return _survivesSceneChange; }
  bool IsDestroyRequested() const { return _destroyRequested; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent<T>: T must derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    PrepareComponent<T>(result);
    AttachComponent(std::move(component));
    return result;
  }
  // Attaches a component made elsewhere (the content loader); it wakes at once if the object is
  // active. Callers that know the concrete type should prefer AddComponent<T>.
  Component& AttachComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroying) return found;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& component : _components) {
      if (auto* found = dynamic_cast<T*>(component.get()); found && !component->_destroying) out.push_back(found);
    }
  }
  // Searches this object and its descendants depth-first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  // Searches this object and its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;

  GameObject(World& world, std::string name);

  template <class T>
  static void PrepareComponent(T& component);

  // Recomputes active-in-hierarchy for this subtree after a change of its own flag or its parent,
  // then makes the lifecycle calls parent-first once every flag is right.
  void PropagateActivation();
  void CollectActivationChanges(bool parentActive, std::vector<GameObject*>& changed);
  void RefreshComponents();
  void RemoveDestroyedComponents();

  World* _world;
  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _wakePending = false;  // its lifecycle calls wait for the end of an activation batch
  bool _survivesSceneChange = false;
  bool _destroyRequested = false;
  std::size_t _worldIndex = 0;
};

}  // namespace engine

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T>
void GameObject::PrepareComponent(T& component) {
  if constexpr (std::is_base_of_v<Behaviour, T>) component.SetCallbacks(BehaviourCallbacksOf<T>());
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* found = GetComponent<T>()) return found;
  for (std::size_t i = 0; i < _transform->ChildCount(); ++i) {
    if (T* found = _transform->GetChild(i).gameObject().GetComponentInChildren<T>(includeInactive)) return found;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return;
  GetComponents<T>(out);
  for (std::size_t i = 0; i < _transform->ChildCount(); ++i) {
    _transform->GetChild(i).gameObject().GetComponentsInChildren<T>(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = _transform; t; t = t->Parent()) {
    if (T* found = t->gameObject().GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  _gameObject->GetComponentsInChildren<T>(out, includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace engine
