#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerDescription.h"

namespace engine {

// The running state of an authored mixer: its exposed parameters and snapshot transitions.
//
// A parameter follows the snapshots until code sets it with SetFloat; from then on it keeps the
// value it was given, until ClearFloat hands it back to the snapshots. A transition moves the
// snapshot-driven values linearly to the snapshot's values over its time, in real (unscaled)
// seconds, so a paused game still fades.
class AudioMixer {
 public:
  // A group whose volumes add up to this or less is silent.
  static constexpr float SilentDecibels = -80.0f;

  explicit AudioMixer(std::shared_ptr<const AudioMixerDescription> description);

  const AudioMixerDescription& Description() const { return *_description; }
  const std::string& Name() const { return _description->name; }

  // False, with one warning per name, when the mixer exposes no such parameter.
  bool SetFloat(std::string_view parameter, float value);
  bool GetFloat(std::string_view parameter, float& value) const;
  bool ClearFloat(std::string_view parameter);

  // Starts a transition to the named snapshot (at once for 0 seconds). An unknown name is
  // refused with a log line.
  bool TransitionTo(std::string_view snapshot, float seconds);
  // The snapshot of the last transition (complete or not); empty before any.
  const std::string& CurrentSnapshot() const { return _currentSnapshot; }
  bool IsTransitioning() const { return _transitionLeft > 0.0f; }

  // The linear gain of a group: its volume and its parents' volumes, from decibels (0 at
  // SilentDecibels or below). 1 for an unknown group name (after one warning) or an empty one (the
  // master output).
  float GroupGain(std::string_view group) const;
  bool HasGroup(std::string_view group) const { return FindGroup(group) >= 0; }

  // Called by the audio system once a frame with the unscaled frame time.
  void Advance(float deltaTime);

 private:
  int FindParameter(std::string_view name) const;
  int FindGroup(std::string_view name) const;
  void WarnOnce(std::string_view what, std::string_view name) const;

  std::shared_ptr<const AudioMixerDescription> _description;
  std::vector<float> _snapshotValues;  // per parameter, as the snapshots drive it
  std::vector<float> _overrides;       // per parameter, set by code
  std::vector<bool> _overridden;
  std::vector<float> _transitionFrom;
  std::vector<float> _transitionTo;
  float _transitionTime = 0.0f;
  float _transitionLeft = 0.0f;
  std::string _currentSnapshot;
  mutable std::vector<std::string> _warned;
};

}  // namespace engine
