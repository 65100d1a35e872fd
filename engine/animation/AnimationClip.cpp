/*
 * Turns keyframe lists into poses, root travel and clip times, and checks authored clips for
 * mistakes. Points of play arrive as cycles, where 1 is one clip length: TimeAt reduces them to
 * seconds for Sample, while RootAt keeps the whole cycles so that travel adds up across loops.
 * Both paths read their keys through SampleKeys, which counts on the key order that Validate
 * checks.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/AssetCheck.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

namespace {

Vector3 SampleKeys(const std::vector<Vector3Key>& keys, float time, const Vector3& rest) {
  if (keys.empty()) return rest;
  if (time <= keys.front().time) return keys.front().value;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const Vector3Key& next = keys[i];
    if (time < next.time) {
      const Vector3Key& previous = keys[i - 1];
      return LerpUnclamped(previous.value, next.value, (time - previous.time) / (next.time - previous.time));
    }
  }
  return keys.back().value;
}

// Keys exactly at 0 and at `length` are allowed. A key outside the clip gets that error alone,
// even if it is also out of order.
void CheckKeys(const std::vector<Vector3Key>& keys, float length, const std::string& field, AssetCheck& check) {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string place = field + "[" + std::to_string(i) + "].time";
    const float time = keys[i].time;
    if (time < 0.0f || time > length) {
      check.Error(place, std::to_string(time) + " lies outside the clip (0 to " + std::to_string(length) + " s)");
    } else if (i > 0 && time <= keys[i - 1].time) {
      check.Error(place, "keys must be in order of time, each later than the one before");
    }
  }
}

}  // namespace

void Vector3Key::Describe(TypeBuilder<Vector3Key>& type) {
  type.Field("time", &Vector3Key::time).Field("value", &Vector3Key::value);
}

void ClipTrack::Describe(TypeBuilder<ClipTrack>& type) {
  type.Field("part", &ClipTrack::part)
      .Field("positionKeys", &ClipTrack::positionKeys)
      .Field("rotationKeys", &ClipTrack::rotationKeys)
      .Field("scaleKeys", &ClipTrack::scaleKeys);
}

void AnimationEvent::Describe(TypeBuilder<AnimationEvent>& type) {
  type.Field("time", &AnimationEvent::time)
      .Field("functionName", &AnimationEvent::functionName)
      .Field("floatParameter", &AnimationEvent::floatParameter)
      .Field("intParameter", &AnimationEvent::intParameter)
      .Field("stringParameter", &AnimationEvent::stringParameter);
}

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type) {
  type.Field("name", &AnimationClip::_name)
      .Field("length", &AnimationClip::_length)
      .Field("loop", &AnimationClip::_loop)
      .Field("tracks", &AnimationClip::_tracks)
      .Field("events", &AnimationClip::_events)
      .Field("rootPositionKeys", &AnimationClip::_rootPositionKeys)
      .Field("rootRotationKeys", &AnimationClip::_rootRotationKeys)
      .Check(&AnimationClip::Validate);
}

void AnimationClip::Validate(AssetCheck& check) const {
  // Written as a negation so that NaN fails too. The checks below compare against the length, so
  // they are skipped when it is unusable.
  if (!(_length > 0.0f)) {
    check.Error("length", "a clip lasts longer than 0 s");
    return;
  }
  for (std::size_t i = 0; i < _tracks.size(); ++i) {
    const ClipTrack& track = _tracks[i];
    const std::string field = "tracks[" + std::to_string(i) + "]";
    if (track.part.empty()) check.Error(field + ".part", "name the part this track moves");
    // Looks at earlier tracks only, so each clashing pair is reported once, at the later track.
    for (std::size_t j = 0; j < i; ++j) {
      if (_tracks[j].part == track.part) {
        check.Error(field + ".part", "'" + track.part + "' already has tracks[" + std::to_string(j) + "]; merge them");
      }
    }
    CheckKeys(track.positionKeys, _length, field + ".positionKeys", check);
    CheckKeys(track.rotationKeys, _length, field + ".rotationKeys", check);
    CheckKeys(track.scaleKeys, _length, field + ".scaleKeys", check);
  }
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const AnimationEvent& event = _events[i];
    const std::string field = "events[" + std::to_string(i) + "]";
    if (event.time < 0.0f || event.time > _length) {
      check.Error(field + ".time", std::to_string(event.time) + " lies outside the clip (0 to " +
                                       std::to_string(_length) + " s)");
    }
    if (event.functionName.empty()) check.Error(field + ".functionName", "name what the event calls");
  }
  CheckKeys(_rootPositionKeys, _length, "rootPositionKeys", check);
  CheckKeys(_rootRotationKeys, _length, "rootRotationKeys", check);
}

float AnimationClip::TimeAt(float cycles) const {
  // At 1.3 cycles a 2 s clip that does not loop stays at 2 s, while a looping one is at 0.6 s. The
  // floor also handles negative cycles: -0.25 gives 1.5 s.
  if (!_loop) return Mathf::Clamp01(cycles) * _length;
  return (cycles - std::floor(cycles)) * _length;
}

PartPose AnimationClip::Sample(std::size_t track, float time) const {
  const ClipTrack& keys = _tracks[track];
  // A new pose holds the rest values, which are handed in as the fallback for channels without
  // keys.
  PartPose pose;
  pose.position = SampleKeys(keys.positionKeys, time, pose.position);
  pose.rotation = SampleKeys(keys.rotationKeys, time, pose.rotation);
  pose.scale = SampleKeys(keys.scaleKeys, time, pose.scale);
  return pose;
}

void AnimationClip::RootAt(float cycles, Vector3& position, Vector3& rotation) const {
  const Vector3 zero{0.0f};
  if (!_loop) {
    // The start value is not subtracted here, unlike in the looping case; it cancels out when
    // RootMotionBetween takes the difference.
    const float time = Mathf::Clamp01(cycles) * _length;
    position = SampleKeys(_rootPositionKeys, time, zero);
    rotation = SampleKeys(_rootRotationKeys, time, zero);
    return;
  }
  const float wraps = std::floor(cycles);
  const float time = (cycles - wraps) * _length;
  // Whole wraps add the clip's full travel, and the remaining fraction adds what it covers from
  // the start. Keys going from 1 m to 3 m give, at 2.25 cycles, 2 * 2 + 1.5 - 1 = 4.5 m.
  const auto travel = [&](const std::vector<Vector3Key>& keys) {
    const Vector3 start = SampleKeys(keys, 0.0f, zero);
    return (SampleKeys(keys, _length, zero) - start) * wraps + SampleKeys(keys, time, zero) - start;
  };
  position = travel(_rootPositionKeys);
  rotation = travel(_rootRotationKeys);
}

// Rotations are subtracted as Euler numbers, not composed. Once a clip that does not loop has
// passed its end, both points sample the same pose and the travel is zero.
void AnimationClip::RootMotionBetween(float fromCycles, float toCycles, Vector3& position, Vector3& rotation) const {
  Vector3 fromPosition, fromRotation, toPosition, toRotation;
  RootAt(fromCycles, fromPosition, fromRotation);
  RootAt(toCycles, toPosition, toRotation);
  position = toPosition - fromPosition;
  rotation = toRotation - fromRotation;
}

}  // namespace engine
