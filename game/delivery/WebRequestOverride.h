#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct WebRequest;
}

// Puts the delivery settings' "User-Agent" and "Cookie" values on every request the content
// delivery system sends. Created in the boot scene; survives scene changes.
class WebRequestOverride : public engine::Behaviour {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EditWebRequestURL(engine::WebRequest& request) const;

 private:
  static inline engine::Ref<WebRequestOverride> _instance;
  bool _installed = false;
};
