/*
 * Answers initialisation at once through a callback and appends activation and app events to
 * AnalyticsFile under one sink name.
 */
#include "engine/services/FileSocialSink.h"

#include "engine/services/AnalyticsFile.h"

namespace engine {

namespace {
constexpr std::string_view SinkName = "social";
}

void FileSocialSink::Init(InitCallback onInitComplete, VisibilityCallback onVisibilityChanged) {
  // Set before the callback runs, so code inside it already sees IsInitialized() return true.
  _initialized = true;
  _onVisibilityChanged = std::move(onVisibilityChanged);
  if (onInitComplete) onInitComplete();
}

void FileSocialSink::ActivateApp() { AnalyticsFile::Append("ActivateApp", {}, SinkName); }

void FileSocialSink::LogAppEvent(std::string_view name, const AnalyticsParameters& parameters) {
  AnalyticsFile::Append(name, parameters, SinkName);
}

void FileSocialSink::SetGameShown(bool isGameShown) {
  if (_onVisibilityChanged) _onVisibilityChanged(isGameShown);
}

}  // namespace engine
