#pragma once

#include <filesystem>

#include "app/common/FileChangeDetector.h"
#include "engine/content/ContentErrors.h"

namespace engine {
struct SceneBuildEntry;
}

namespace app {

class WorldBootstrap;

// Keeps the open scene in step with its files while an author edits them: the scene file and
// every template and data asset it asked for (missing ones too, so that making one counts) are
// looked at every PollSeconds, and a change reloads the scene (WorldBootstrap::ReloadScene).
// Problems of the content are kept for showing while the last good scene plays on; the next
// change tries again.
class SceneWatch {
 public:
  static constexpr float PollSeconds = 0.5f;

  // The scene should be open already.
  SceneWatch(WorldBootstrap& bootstrap, const engine::SceneBuildEntry& scene);

  // Counts real time; every PollSeconds does Check, and returns what it returned.
  bool Advance(float realSeconds, float deltaTime);
  // Reloads the scene when one of its files changed; true when it did (or tried to).
  bool Check(float deltaTime);

  // The problems of the last reload, empty after a good one.
  const engine::ContentErrors& Problems() const { return _problems; }
  // How many reloads have been tried.
  int Reloads() const { return _reloads; }

 private:
  // Adds what the scene now asks for to the files watched.
  void WatchRequestedFiles();

  WorldBootstrap& _bootstrap;
  const engine::SceneBuildEntry& _scene;
  FileChangeDetector _files;
  engine::ContentErrors _problems;
  float _sinceCheck = 0.0f;
  int _reloads = 0;
};

}  // namespace app
