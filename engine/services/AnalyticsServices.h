#pragma once

#include <memory>

#include "engine/core/WorldSystem.h"
#include "engine/services/AnalyticsSink.h"
#include "engine/services/SocialSink.h"

namespace engine {

// The world's analytics and social sinks. By default both record to the data folder's
// analytics.jsonl; a front end or a test adds this system first with sinks of its own.
class AnalyticsServices final : public WorldSystem {
 public:
  AnalyticsServices();
  AnalyticsServices(std::unique_ptr<AnalyticsSink> analytics, std::unique_ptr<SocialSink> social);

  AnalyticsSink& Analytics() { return *_analytics; }
  SocialSink& Social() { return *_social; }

 private:
  std::unique_ptr<AnalyticsSink> _analytics;
  std::unique_ptr<SocialSink> _social;
};

}  // namespace engine
