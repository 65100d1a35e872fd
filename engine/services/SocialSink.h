#pragma once

#include <functional>
#include <string_view>

#include "engine/services/AnalyticsParameter.h"

namespace engine {

// The social network's app-event channel: initialisation, app activation and app events with
// text parameters.
class SocialSink {
 public:
  using InitCallback = std::function<void()>;
  // Told true when the app is shown again, false when it is hidden.
  using VisibilityCallback = std::function<void(bool isGameShown)>;

  virtual ~SocialSink() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string_view name, const AnalyticsParameters& parameters) = 0;
};

}  // namespace engine
