#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ears for spatial sound, usually on the main camera. The first live listener is used.
class AudioListener final : public Component {
 protected:
  void OnLiveChanged(bool live) override;
};

}  // namespace engine
