/*
 * Holds an operation's progress, which can change freely until completion fixes it at 1.
 */
#include "engine/core/AsyncOperation.h"

#include <algorithm>

namespace engine {

void AsyncOperation::SetProgress(float progress) {
  if (!_done) _progress = std::clamp(progress, 0.0f, 1.0f);
}

void AsyncOperation::Complete() {
  if (_done) return;
  // Set before Invoke, so a handler calling Complete again returns at once.
  _done = true;
  _progress = 1.0f;
  Completed.Invoke(*this);
}

}  // namespace engine
