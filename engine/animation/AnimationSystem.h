#pragma once

#include "engine/core/LiveList.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;

// The world's live animators. After every LateUpdate it evaluates each once with the frame's
// scaled time (state machine, pose, root motion, events), so that the front end draws this
// frame's poses.
class AnimationSystem final : public WorldSystem {
 public:
  void Add(Animator& animator) { _animators.Add(animator); }
  void Remove(Animator& animator) { _animators.Remove(animator); }
  const LiveList<Animator>& Animators() const { return _animators; }

  void AfterLateUpdate(const FrameTime& time) override;

 private:
  LiveList<Animator> _animators;
};

}  // namespace engine
