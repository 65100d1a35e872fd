#pragma once

#include "engine/services/SocialSink.h"

namespace engine {

// A local stand-in for the social network: initialises at once and records app events (and the
// app's activation, as the event "ActivateApp") in analytics.jsonl with "sink":"social".
class FileSocialSink final : public SocialSink {
 public:
  bool IsInitialized() const override { return _initialized; }
  void Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) override;
  void ActivateApp() override;
  void LogAppEvent(std::string_view name, const AnalyticsParameters& parameters) override;

  // What a front end calls when the window is hidden or shown again.
  void SetGameShown(bool isGameShown);

 private:
  bool _initialized = false;
  VisibilityCallback _onVisibilityChanged;
};

}  // namespace engine
