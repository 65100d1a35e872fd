#pragma once

#include <memory>
#include <string>

namespace engine {
struct AudioClip;
template <class T>
class TypeBuilder;
}  // namespace engine

// One piece of level music, in a chain (AudioStateChain). The pieces name the piece that follows
// and the one to switch to when the fight status changes; they are names within the chain, not
// assets, because the chain loops back on itself and assets may not refer back to themselves.
class AudioState {
 public:
  enum class StateType { Action = 0, NonAction = 1 };

  static void Describe(engine::TypeBuilder<AudioState>& type);

  const std::string& Name() const { return _name; }
  const std::shared_ptr<const engine::AudioClip>& Clip() const { return _clip; }
  StateType Type() const { return _type; }
  const std::string& NextState() const { return _nextState; }
  const std::string& TransitionState() const { return _transitionState; }
  // A fraction of the clip's length: the point from which a mood switch may start.
  float TransitionTime() const { return _transitionTime; }
  float ClipLength() const;
  float TransitionTimeInSeconds() const { return _transitionTime * ClipLength(); }

 private:
  std::string _name;
  std::shared_ptr<const engine::AudioClip> _clip;
  StateType _type = StateType::NonAction;
  std::string _nextState;
  std::string _transitionState;
  float _transitionTime = 0.0f;
};
