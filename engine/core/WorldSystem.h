#pragma once

#include <cstddef>

namespace engine {

class FrameTime;

// A service that lives in a world and takes part in its frame: physics, navigation, animation,
// rendering state, audio, scene management. Systems are called in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;

  // One physics step, after the behaviours' FixedUpdate calls.
  virtual void FixedStep(const FrameTime& /*time*/) {}
  // After every LateUpdate of the frame: presentation state catches up with the logic.
  virtual void AfterLateUpdate(const FrameTime& /*time*/) {}
  // After deferred destruction: the place to finish asynchronous work such as a scene switch.
  virtual void EndOfFrame(const FrameTime& /*time*/) {}
};

namespace detail {
std::size_t NextWorldSystemTypeIndex();
}  // namespace detail

// A small dense index per system type, so that finding a system is an array lookup.
template <class T>
std::size_t WorldSystemTypeIndex() {
  static const std::size_t index = detail::NextWorldSystemTypeIndex();
  return index;
}

}  // namespace engine
