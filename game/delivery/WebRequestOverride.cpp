/*
 * Installs a callback on the content delivery system that sets two headers from its settings on
 * each request it is given. Awake settles which object is the single instance, Start installs the
 * callback for that one, and OnDestroy takes it out again.
 */
#include "game/delivery/WebRequestOverride.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentDelivery.h"

using namespace engine;

void WebRequestOverride::Awake() {
  if (WebRequestOverride* existing = _instance.Get(); existing && existing != this) {
    world().Destroy(gameObject());
    return;
  }
  _instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void WebRequestOverride::Start() {
  // A duplicate may still get here after Awake has asked for its destruction, and it must not
  // replace the callback.
  if (_instance.Get() != this) return;
  if (ContentDelivery* delivery = world().GetSystem<ContentDelivery>()) {
    delivery->SetWebRequestOverride([this](WebRequest& request) { EditWebRequestURL(request); });
    _installed = true;
  }
}

void WebRequestOverride::OnDestroy() {
  // The callback holds `this`, so it has to go with the object. The flag keeps a duplicate, which
  // installed nothing, from removing the survivor's callback.
  if (_installed) {
    if (ContentDelivery* delivery = world().GetSystem<ContentDelivery>()) delivery->SetWebRequestOverride(nullptr);
  }
  if (_instance.Get() == this) _instance = nullptr;
}

void WebRequestOverride::EditWebRequestURL(WebRequest& request) const {
  const DeliverySettings& settings = world().GetSystem<ContentDelivery>()->Settings();
  request.SetRequestHeader("User-Agent", settings.userAgent);
  request.SetRequestHeader("Cookie", settings.cookie);
}
