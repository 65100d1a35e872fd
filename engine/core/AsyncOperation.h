#pragma once

#include <memory>

#include "engine/core/Event.h"

namespace engine {

// Work that finishes over several frames (a scene load, a download). Its provider reports progress
// and completion on the main thread; routines wait for it with `co_await *operation`.
class AsyncOperation {
 public:
  bool IsDone() const { return _done; }
  float Progress() const { return _progress; }

  // For the provider. Progress is clamped to [0, 1]; completing sets it to 1 and fires Completed.
  void SetProgress(float progress);
  void Complete();

  Event<AsyncOperation&> Completed;

 private:
  float _progress = 0.0f;
  bool _done = false;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
