#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BehaviourList.h"
#include "engine/core/ComponentLookup.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/WorldSystem.h"

namespace engine {

// Everything that runs together: the open scene's objects, their clocks, routines and systems.
// One world per running game (and one per test); there are no hidden globals besides the log,
// the random source and the object registry behind Ref.
class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The object is active and wakes its components as they are added (see ActivationBatch).
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);

  // Destruction takes effect at the end of the frame (or after `delay` seconds of scaled time);
  // until then the object and its components stay usable. Children go with their parent.
  void Destroy(GameObject& object);
  void Destroy(GameObject& object, float delay);
  void Destroy(Component& component);
  // Destroys at once. Not for use from inside the object's own lifecycle calls.
  void DestroyImmediate(GameObject& object);
  // The object's root survives DestroySceneObjects.
  void DontDestroyOnLoad(GameObject& object);
  // Destroys every object that does not survive scene changes, at once, and restarts the fixed
  // steps, so the next scene steps its physics from its own first frame.
  void DestroySceneObjects();

  // One frame of `realDeltaSeconds`. The order is fixed:
  //   1. time advances (scaled time by the time scale, both capped at MaximumDeltaTime);
  //   2. behaviours enabled since the last frame join the phase lists; pending Starts run;
  //   3. fixed steps while the accumulator allows: FixedUpdate calls, then each system's FixedStep
  //      (the physics step and its trigger calls);
  //   4. Update calls;
  //   5. routines whose waits are over resume;
  //   6. LateUpdate calls, then each system's AfterLateUpdate;
  //   7. deferred destruction;
  //   8. each system's EndOfFrame (scene activation).
  void Step(float realDeltaSeconds);

  FrameTime& Time() { return _time; }
  const FrameTime& Time() const { return _time; }
  RoutineScheduler& Routines() { return _routines; }

  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
  // The first object with this name that is active in the hierarchy.
  GameObject* Find(std::string_view name) const;
  // Lookups by type keep the order of a scan of Objects(), and cost a walk of that type's
  // components as long as no object or component has joined or left since the last lookup.
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const ComponentLookup::Match& match : _lookup.Of<T>(_objects)) {
      if (Finds(match, includeInactive)) return static_cast<T*>(match.found);
    }
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const ComponentLookup::Match& match : _lookup.Of<T>(_objects)) {
      if (Finds(match, includeInactive)) out.push_back(static_cast<T*>(match.found));
    }
  }

  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    const std::size_t index = WorldSystemTypeIndex<T>();
    if (index < _systemsByType.size() && _systemsByType[index]) return static_cast<T&>(*_systemsByType[index]);
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *system;
    if (_systemsByType.size() <= index) _systemsByType.resize(index + 1, nullptr);
    _systemsByType[index] = system.get();
    _systems.push_back(std::move(system));
    return result;
  }
  template <class T>
  T* GetSystem() const {
    const std::size_t index = WorldSystemTypeIndex<T>();
    return index < _systemsByType.size() ? static_cast<T*>(_systemsByType[index]) : nullptr;
  }

  std::size_t BehaviourCount(FramePhase phase) const { return _phaseLists[static_cast<std::size_t>(phase)].Size(); }

  // While a batch exists, objects that become active wait to make their lifecycle calls until the
  // batch ends; then every waiting object wakes in order. The content loader uses it so that all
  // fields and references are set before the first Awake.
  class ActivationBatch {
   public:
    explicit ActivationBatch(World& world);
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

   private:
    World& _world;
  };

 private:
  friend class GameObject;
  friend class Behaviour;

  static bool Finds(const ComponentLookup::Match& match, bool includeInactive) {
    return !match.component->_destroying && (includeInactive || match.component->gameObject().ActiveInHierarchy());
  }
  // The lists an activation change fills, kept from one change to the next so that switching
  // pooled objects on and off allocates nothing. One pair per nesting level: a lifecycle call of
  // an object being woken may switch others on or off.
  struct ActivationLists {
    std::vector<GameObject*> changed;
    std::vector<Ref<GameObject>> woken;
  };
  class ActivationScope {
   public:
    explicit ActivationScope(World& world) : _world(world), _lists(world.EnterActivation()) {}
    ~ActivationScope() { --_world._activationDepth; }
    ActivationScope(const ActivationScope&) = delete;
    ActivationScope& operator=(const ActivationScope&) = delete;
    ActivationLists& Lists() { return _lists; }

   private:
    World& _world;
    ActivationLists& _lists;
  };

  ActivationLists& EnterActivation();
  void WakeObjects(ActivationLists& lists);
  void OnBehaviourLiveChanged(Behaviour& behaviour, bool live);
  void RunPendingStarts();
  void RunFixedSteps();
  void DestroyDue();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void RemoveObject(GameObject& object);

  FrameTime _time;
  RoutineScheduler _routines{_time};
  std::vector<std::unique_ptr<WorldSystem>> _systems;
  std::vector<WorldSystem*> _systemsByType;
  std::vector<std::unique_ptr<GameObject>> _objects;
  mutable ComponentLookup _lookup;
  BehaviourList _phaseLists[FramePhaseCount] = {BehaviourList(FramePhase::Update),
                                                BehaviourList(FramePhase::LateUpdate),
                                                BehaviourList(FramePhase::FixedUpdate)};
  std::vector<Behaviour*> _pendingStarts;
  std::vector<Ref<GameObject>> _pendingDestroys;
  std::vector<Ref<Component>> _pendingComponentDestroys;
  struct TimedDestroy {
    Ref<GameObject> object;
    double time;
  };
  std::vector<TimedDestroy> _timedDestroys;
  int _activationBatchDepth = 0;
  std::vector<std::unique_ptr<ActivationLists>> _activationLists;  // by nesting level; stable addresses
  std::size_t _activationDepth = 0;
  std::vector<Ref<GameObject>> _batchedWakes;
};

}  // namespace engine
