#include "app/common/SceneWatch.h"

#include <string>
#include <vector>

#include "app/common/WorldBootstrap.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"

namespace app {

SceneWatch::SceneWatch(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene)
    : _bootstrap(bootstrap), _scene(scene) {
  WatchRequestedFiles();
}

bool SceneWatch::Advance(float realSeconds, float deltaTime) {
  _sinceCheck += realSeconds;
  if (_sinceCheck < PollSeconds) return false;
  _sinceCheck = 0.0f;
  return Check(deltaTime);
}

bool SceneWatch::Check(float deltaTime) {
  // Files loaded since the last look (a template spawned during play) join before the look, so a
  // change to them is seen from the next look on.
  const bool changed = !_files.Poll().empty();
  if (!changed) {
    WatchRequestedFiles();
    return false;
  }
  ++_reloads;
  _problems = {};
  if (_bootstrap.ReloadScene(_scene, deltaTime, _problems)) {
    engine::Log::Info("Scene \"", _scene.key, "\" reloaded");
  } else {
    _problems.Log();
  }
  WatchRequestedFiles();
  return true;
}

void SceneWatch::WatchRequestedFiles() {
  const std::filesystem::path& root = _bootstrap.ContentDir();
  std::vector<std::filesystem::path> files{root / _scene.path};
  for (const std::string& path : _bootstrap.Assets().RequestedPaths()) files.push_back(root / path);
  _files.Watch(files);
}

}  // namespace app
