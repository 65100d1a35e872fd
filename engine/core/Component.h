#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class World;
class FrameTime;

// Anything attached to a game object. Components get the lifecycle calls that concern being in
// the scene (Awake, OnEnable, OnDisable, OnDestroy); Behaviour adds the per-frame ones.
//
// A component is "live" between its OnEnable and its OnDisable: while its object is active in the
// hierarchy, it is enabled and not being destroyed. Awake comes once, the first time its object is
// active in the hierarchy, whether or not the component is enabled.
class Component : public Object {
 public:
  ~Component() override;

  // The structural accessors keep the lower-case names every component-engine user knows, which
  // also keeps them from hiding the class names GameObject and Transform inside derived classes.
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  World& world() const;
  const FrameTime& Time() const;

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  bool IsLive() const { return _live; }
  bool IsActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;
  // Components such as Transform are always on.
  virtual bool CanBeDisabled() const { return true; }
  // Called when the component starts or stops being live, before OnEnable and after OnDisable,
  // so engine components can join or leave their systems without relying on subclasses calling up.
  virtual void OnLiveChanged(bool /*live*/) {}

 private:
  friend class GameObject;
  friend class World;

  // Brings the component's state in line with its object and flags, making the lifecycle calls.
  void Refresh();

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _live = false;
  bool _destroyRequested = false;
  bool _destroying = false;
};

}  // namespace engine

// The member templates above are defined in GameObject.h, which every user of them includes.
