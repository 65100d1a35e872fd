/*
 * Turns an authored mixer into live parameter values and group gains. Each parameter has two
 * layers, indexed like the description's list: a value driven by snapshots and an override set by
 * code, which GetFloat prefers. TransitionTo records both ends of a move, Advance blends the
 * snapshot layer between them, and GroupGain reads through GetFloat, so overrides count during a
 * transition too.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace engine {

// A null description is replaced by an empty one, so the other methods can use _description
// without a check.
AudioMixer::AudioMixer(std::shared_ptr<const AudioMixerDescription> description)
    : _description(description ? std::move(description) : std::make_shared<const AudioMixerDescription>()) {
  const std::size_t count = _description->parameters.size();
  _snapshotValues.resize(count);
  for (std::size_t i = 0; i < count; ++i) _snapshotValues[i] = _description->parameters[i].defaultValue;
  _overrides.assign(count, 0.0f);
  _overridden.assign(count, false);
  // Comes after the defaults are filled in, because TransitionTo copies the present values and a
  // snapshot may name only some parameters.
  if (!_description->snapshots.empty()) TransitionTo(_description->snapshots.front().name, 0.0f);
}

int AudioMixer::FindParameter(std::string_view name) const {
  const auto& parameters = _description->parameters;
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int AudioMixer::FindGroup(std::string_view name) const {
  const auto& groups = _description->groups;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void AudioMixer::WarnOnce(std::string_view what, std::string_view name) const {
  // The kind is part of the key, so a group and a parameter of the same name each get their
  // warning.
  std::string key = std::string(what) + ":" + std::string(name);
  if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
  _warned.push_back(std::move(key));
  Log::Warning("Audio mixer '", _description->name, "' has no ", what, " '", name, "'");
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const int index = FindParameter(parameter);
  if (index < 0) {
    WarnOnce("exposed parameter", parameter);
    return false;
  }
  _overrides[static_cast<std::size_t>(index)] = value;
  _overridden[static_cast<std::size_t>(index)] = true;
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
  const int index = FindParameter(parameter);
  if (index < 0) {
    WarnOnce("exposed parameter", parameter);
    return false;
  }
  const auto i = static_cast<std::size_t>(index);
  value = _overridden[i] ? _overrides[i] : _snapshotValues[i];
  return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
  const int index = FindParameter(parameter);
  if (index < 0) {
    WarnOnce("exposed parameter", parameter);
    return false;
  }
  // The snapshot layer kept moving under the override, so the parameter jumps to wherever that
  // layer is now.
  _overridden[static_cast<std::size_t>(index)] = false;
  return true;
}

bool AudioMixer::TransitionTo(std::string_view snapshot, float seconds) {
  const auto& snapshots = _description->snapshots;
  const auto found = std::find_if(snapshots.begin(), snapshots.end(),
                                  [&](const AudioMixerSnapshot& s) { return s.name == snapshot; });
  if (found == snapshots.end()) {
    Log::Error("Audio mixer '", _description->name, "': no snapshot '", snapshot, "' to move to");
    return false;
  }
  // Both ends begin as the present values: an interrupted transition carries on from where it had
  // got to, and parameters the snapshot does not name hold still.
  _transitionFrom = _snapshotValues;
  _transitionTo = _snapshotValues;
  for (const AudioMixerSnapshotValue& value : found->values) {
    const int index = FindParameter(value.parameter);
    if (index >= 0) {
      _transitionTo[static_cast<std::size_t>(index)] = value.value;
    } else {
      WarnOnce("exposed parameter", value.parameter);
    }
  }
  _currentSnapshot = found->name;
  _transitionTime = std::max(seconds, 0.0f);
  _transitionLeft = _transitionTime;
  // Advance does nothing when no time is left, so an immediate change has to be made here.
  if (_transitionLeft <= 0.0f) _snapshotValues = _transitionTo;
  return true;
}

void AudioMixer::Advance(float deltaTime) {
  if (_transitionLeft <= 0.0f) return;
  _transitionLeft = std::max(_transitionLeft - deltaTime, 0.0f);
  // With 0.5 s left of 2 s, t is 0.75, and a move from -20 to 0 reads -5. The early return above
  // also keeps a zero transition time out of this division.
  const float t = 1.0f - _transitionLeft / _transitionTime;
  for (std::size_t i = 0; i < _snapshotValues.size(); ++i) {
    _snapshotValues[i] = Mathf::Lerp(_transitionFrom[i], _transitionTo[i], t);
  }
}

float AudioMixer::GroupGain(std::string_view group) const {
  if (group.empty()) return 1.0f;
  int index = FindGroup(group);
  if (index < 0) {
    WarnOnce("group", group);
    return 1.0f;
  }
  float decibels = 0.0f;
  // Walk up to the master; the step limit guards against a parent loop in the content.
  for (std::size_t steps = 0; index >= 0 && steps <= _description->groups.size(); ++steps) {
    const AudioMixerGroupDescription& description = _description->groups[static_cast<std::size_t>(index)];
    float volume = 0.0f;
    // Adding decibels multiplies gains: -6 here and -14 in the parent make -20 dB, a gain of 0.1.
    // An unknown parameter adds nothing.
    if (!description.volumeParameter.empty() && GetFloat(description.volumeParameter, volume)) decibels += volume;
    // An unknown parent ends the walk just as an empty one does.
    index = description.parent.empty() ? -1 : FindGroup(description.parent);
  }
  // At the floor of a volume fader the group is off, not merely faint.
  if (decibels <= SilentDecibels) return 0.0f;
  return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
