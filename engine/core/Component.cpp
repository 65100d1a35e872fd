/*
 * Derives a component's live state from its flags and its object, and makes lifecycle calls only
 * when that state changes.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return _gameObject->transform(); }
World& Component::world() const { return _gameObject->world(); }
const FrameTime& Component::Time() const { return _gameObject->world().Time(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _gameObject->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (!CanBeDisabled() || _enabled == enabled) return;
  _enabled = enabled;
  Refresh();
}

void Component::Refresh() {
  // The component must be attached by now, since _gameObject starts out null.
  GameObject& object = *_gameObject;
  if (object._wakePending) return;
  if (object._activeInHierarchy && !_awoken && !_destroying) {
    // Set before the call, so a Refresh triggered inside Awake cannot run it twice.
    _awoken = true;
    Awake();
  }
  // Read the state again: Awake may have switched its own object off.
  const bool shouldLive = _awoken && object._activeInHierarchy && _enabled && !_destroying;
  if (shouldLive == _live) return;
  // Stored before the callbacks, so a component that disables itself in OnEnable is seen as live
  // and gets its OnDisable.
  _live = shouldLive;
  if (shouldLive) {
    OnLiveChanged(true);
    OnEnable();
  } else {
    OnDisable();
    OnLiveChanged(false);
  }
}

}  // namespace engine
