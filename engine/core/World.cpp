/*
 * Owns the game objects and systems and runs the frame. Step advances the clock, then runs queued
 * Starts, fixed steps, Update, routines, LateUpdate and the systems' hooks, and carries out the
 * destroys that were asked for. Callbacks may create, switch or destroy objects meanwhile, so the
 * loops that run them go by index, fix their count first or hold Refs. Behaviours going live or
 * not feed the phase lists and the Start queue.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
std::size_t NextWorldSystemTypeIndex() {
  static std::size_t next = 0;
  return next++;
}
std::size_t NextLookupTypeIndex() {
  static std::size_t next = 0;
  return next++;
}
}  // namespace detail

World::World() = default;

World::~World() {
  // Objects go before the systems, since their components leave the systems as they go.
  while (!_objects.empty()) {
    GameObject& root = _objects.back()->transform().Root().gameObject();
    DestroyNow(root);
  }
  _systemsByType.clear();
  while (!_systems.empty()) _systems.pop_back();
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
  GameObject& created = *object;
  created._worldIndex = _objects.size();
  _objects.push_back(std::move(object));
  _lookup.Invalidate();
  if (parent) {
    // Linked directly rather than through SetParent, which leaves the local pose as it is.
    created._transform->_parent = parent;
    parent->_children.push_back(created._transform);
    created._transform->_worldDirty = false;
    created._transform->MarkWorldDirty();
  }
  created.PropagateActivation();
  return created;
}

void World::Destroy(GameObject& object) {
  if (object._destroyRequested) return;
  object._destroyRequested = true;
  _pendingDestroys.emplace_back(object);
}

void World::Destroy(GameObject& object, float delay) {
  if (delay <= 0.0f) {
    Destroy(object);
    return;
  }
  // The delay runs in scaled time. The object is not marked yet, so an ordinary Destroy can still
  // take it earlier.
  _timedDestroys.push_back(TimedDestroy{Ref<GameObject>(object), _time.TimeAsDouble() + delay});
}

void World::Destroy(Component& component) {
  if (&component == &component.gameObject().transform()) {
    Log::Error("A Transform cannot be destroyed on its own; destroy '", component.gameObject().Name(), "' instead");
    return;
  }
  if (component._destroyRequested) return;
  component._destroyRequested = true;
  _pendingComponentDestroys.emplace_back(component);
}

void World::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// DestroySceneObjects looks at roots only, so the mark goes on the root and covers the whole tree.
void World::DontDestroyOnLoad(GameObject& object) { object.transform().Root().gameObject()._survivesSceneChange = true; }

void World::DestroySceneObjects() {
  std::vector<GameObject*> roots;
  for (const auto& object : _objects) {
    if (!object->transform().Parent() && !object->_survivesSceneChange) roots.push_back(object.get());
  }
  // Destroying one root may run code that destroys another; its Ref then reads as null where the
  // raw pointer would dangle.
  std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
  for (const Ref<GameObject>& root : refs) {
    if (root) DestroyNow(*root);
  }
  // The next scene's fixed steps start on its first frame, whatever part of a step the last one
  // left over: a level then steps its physics the same way however it was reached.
  _time._fixedAccumulator = 0.0;
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& object : _objects) {
    if (object->ActiveInHierarchy() && object->Name() == name) return object.get();
  }
  return nullptr;
}

void World::Step(float realDeltaSeconds) {
  if (!(realDeltaSeconds >= 0.0f)) realDeltaSeconds = 0.0f;  // also catches NaN
  // A long hitch is capped for game time only; unscaled and real time take the full delta.
  const float capped = std::min(realDeltaSeconds, FrameTime::MaximumDeltaTime);
  ++_time._frameCount;
  _time._unscaledDeltaTime = realDeltaSeconds;
  _time._realtime += realDeltaSeconds;
  _time._unscaledTime += realDeltaSeconds;
  _time._deltaTime = capped * _time._timeScale;
  _time._time += _time._deltaTime;

  for (BehaviourList& list : _phaseLists) list.Merge();
  RunPendingStarts();
  RunFixedSteps();

  _phaseLists[static_cast<std::size_t>(FramePhase::Update)].ForEach([](Behaviour& b) { b.Update(); });
  _routines.ResumeReady();
  _phaseLists[static_cast<std::size_t>(FramePhase::LateUpdate)].ForEach([](Behaviour& b) { b.LateUpdate(); });
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AfterLateUpdate(_time);

  DestroyDue();
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->EndOfFrame(_time);
}

void World::RunPendingStarts() {
  if (_pendingStarts.empty()) return;
  const std::size_t count = _pendingStarts.size();
  for (std::size_t i = 0; i < count; ++i) {
    Behaviour* behaviour = _pendingStarts[i];
    if (!behaviour) continue;
    _pendingStarts[i] = nullptr;
    behaviour->_startSlot = -1;
    if (behaviour->IsLive() && !behaviour->_started) {
      // Set before the call, so that switching off and on inside Start does not queue the
      // behaviour again.
      behaviour->_started = true;
      behaviour->Start();
    }
  }
  // Behaviours that became live during these Starts start next frame.
  _pendingStarts.erase(_pendingStarts.begin(), _pendingStarts.begin() + static_cast<std::ptrdiff_t>(count));
  // With 3 entries handled, two behaviours queued meanwhile sat in slots 3 and 4; the erase moved
  // them to 0 and 1, so their remembered slots must follow.
  for (std::size_t i = 0; i < _pendingStarts.size(); ++i) {
    if (_pendingStarts[i]) _pendingStarts[i]->_startSlot = static_cast<int>(i);
  }
}

void World::RunFixedSteps() {
  _time._fixedAccumulator += _time._deltaTime;
  // The tolerance keeps float round-off from dropping a step (0.1 s is exactly five 0.02 s steps).
  const double step = _time._fixedDeltaTime;
  BehaviourList& fixedList = _phaseLists[static_cast<std::size_t>(FramePhase::FixedUpdate)];
  // A frame of 0.05 s at a step of 0.02 s runs two steps and carries 0.01 s over. The step length
  // was read once above, so changing it inside a step takes effect next frame.
  while (_time._fixedAccumulator >= step - 1e-9) {
    _time._fixedAccumulator -= step;
    _time._fixedTime += step;
    _time._inFixedStep = true;
    fixedList.ForEach([](Behaviour& b) { b.FixedUpdate(); });
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->FixedStep(_time);
    _time._inFixedStep = false;
  }
}

void World::DestroyDue() {
  if (!_timedDestroys.empty()) {
    const double now = _time.TimeAsDouble();
    // Due entries only join the ordinary queue, which is drained below in this pass. Entries whose
    // object is already gone are dropped too.
    for (TimedDestroy& timed : _timedDestroys) {
      if (timed.object && timed.time <= now) {
        Destroy(*timed.object);
        timed.object = nullptr;
      }
    }
    std::erase_if(_timedDestroys, [](const TimedDestroy& timed) { return !timed.object; });
  }
  // By index: OnDestroy calls may ask for more destruction, which happens in this same pass.
  for (std::size_t i = 0; i < _pendingComponentDestroys.size(); ++i) {
    if (Component* component = _pendingComponentDestroys[i].Get()) DestroyComponentNow(*component);
  }
  _pendingComponentDestroys.clear();
  // Objects go after components, so a component destroy requested from this loop waits for the
  // next frame's pass.
  for (std::size_t i = 0; i < _pendingDestroys.size(); ++i) {
    if (GameObject* object = _pendingDestroys[i].Get()) DestroyNow(*object);
  }
  _pendingDestroys.clear();
}

void World::DestroyComponentNow(Component& component) {
  component._destroying = true;
  component.Refresh();
  if (component._awoken) component.OnDestroy();
  component.gameObject().RemoveDestroyedComponents();
}

void World::DestroyNow(GameObject& root) {
  std::vector<GameObject*> subtree;
  auto collect = [&subtree](auto& self, GameObject& object) -> void {
    subtree.push_back(&object);
    for (Transform* child : object.transform().Children()) self(self, child->gameObject());
  };
  collect(collect, root);

  // The whole subtree goes through Refresh as destroying before the first OnDestroy, and no object
  // of it is freed until those calls are over.
  for (GameObject* object : subtree) {
    object->_destroyRequested = true;
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      component._destroying = true;
      component.Refresh();
    }
  }
  for (GameObject* object : subtree) {
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      if (component._awoken) component.OnDestroy();
    }
  }
  // The surviving parent must drop its pointer before the memory goes. The reverse walk then frees
  // children before their parents.
  root.transform().DetachFromParent();
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveObject(**it);
}

void World::RemoveObject(GameObject& object) {
  const std::size_t index = object._worldIndex;
  // The last object fills the gap, which avoids a search or a shift but changes the order of
  // _objects: removing index 1 of 4 moves the object at 3 to 1.
  if (index != _objects.size() - 1) {
    std::swap(_objects[index], _objects.back());
    _objects[index]->_worldIndex = index;
  }
  _objects.pop_back();
  _lookup.Invalidate();
}

World::ActivationLists& World::EnterActivation() {
  // Each nesting level has its own lists, so an activation started from a callback does not clear
  // those its caller is walking. Holding them by pointer keeps the returned reference valid as the
  // outer vector grows.
  if (_activationLists.size() <= _activationDepth) _activationLists.push_back(std::make_unique<ActivationLists>());
  ActivationLists& lists = *_activationLists[_activationDepth++];
  lists.changed.clear();
  lists.woken.clear();
  return lists;
}

void World::WakeObjects(ActivationLists& lists) {
  if (_activationBatchDepth > 0) {
    for (GameObject* object : lists.changed) {
      // An object changed several times within a batch is still queued once.
      if (object->_wakePending) continue;
      object->_wakePending = true;
      _batchedWakes.emplace_back(*object);
    }
    return;
  }
  lists.woken.assign(lists.changed.begin(), lists.changed.end());
  // Refreshing one object may destroy or switch off a later one, so both are checked just before
  // its turn.
  for (const Ref<GameObject>& object : lists.woken) {
    if (object && object->_activeInHierarchy) object->RefreshComponents();
  }
}

void World::OnBehaviourLiveChanged(Behaviour& behaviour, bool live) {
  for (std::size_t phase = 0; phase < FramePhaseCount; ++phase) {
    // Bit n of _callbacks stands for phase n: phase 2 tests mask 4.
    if ((behaviour._callbacks & (1u << phase)) == 0) continue;
    if (live) {
      _phaseLists[phase].Add(behaviour);
    } else {
      _phaseLists[phase].Remove(behaviour);
    }
  }
  if (live) {
    if (!behaviour._started && behaviour._startSlot < 0) {
      behaviour._startSlot = static_cast<int>(_pendingStarts.size());
      _pendingStarts.push_back(&behaviour);
    }
    return;
  }
  if (behaviour._startSlot >= 0) {
    // Nulled rather than erased: erasing would shift later entries away from the slots their
    // behaviours remember.
    _pendingStarts[static_cast<std::size_t>(behaviour._startSlot)] = nullptr;
    behaviour._startSlot = -1;
  }
  _routines.StopAll(behaviour);
}

World::ActivationBatch::ActivationBatch(World& world) : _world(world) { ++_world._activationBatchDepth; }

World::ActivationBatch::~ActivationBatch() {
  if (--_world._activationBatchDepth > 0) return;
  std::vector<Ref<GameObject>> woken;
  // Taken out first, so that wakes batched by the callbacks below go into a fresh list. The
  // pending marks are cleared before any refresh, so an object can be queued again meanwhile.
  woken.swap(_world._batchedWakes);
  for (const Ref<GameObject>& object : woken) {
    if (object) object->_wakePending = false;
  }
  for (const Ref<GameObject>& object : woken) {
    if (object && object->_activeInHierarchy) object->RefreshComponents();
  }
}

}  // namespace engine
