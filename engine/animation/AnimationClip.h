#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector.h"

namespace engine {

class AssetCheck;
template <class T>
class TypeBuilder;

// One key of a track: a value at a clip time in seconds.
struct Vector3Key {
  static void Describe(TypeBuilder<Vector3Key>& type);

  float time = 0.0f;
  Vector3 value{0.0f};
};

// How one named part moves, relative to its authored rest pose: positions are offsets in metres
// in the parent's space, rotations are Euler angles in degrees turned after the rest rotation,
// scales multiply the rest scale. An empty list leaves that channel at rest. Angles are
// interpolated and blended as numbers, so keys that turn further than half a circle must be
// written continuously (350 after 170, not -10).
struct ClipTrack {
  static void Describe(TypeBuilder<ClipTrack>& type);

  std::string part;
  std::vector<Vector3Key> positionKeys;
  std::vector<Vector3Key> rotationKeys;
  std::vector<Vector3Key> scaleKeys;
};

// A named moment of a clip that the animator reports to its listeners as the clip plays over it,
// once per loop.
struct AnimationEvent {
  static void Describe(TypeBuilder<AnimationEvent>& type);

  float time = 0.0f;  // seconds into the clip
  std::string functionName;
  float floatParameter = 0.0f;
  int intParameter = 0;
  std::string stringParameter;
};

// A part's change from its rest pose at one moment of a clip.
struct PartPose {
  Vector3 position{0.0f};
  Vector3 rotation{0.0f};  // Euler degrees
  Vector3 scale{1.0f};
};

// An authored, keyframed animation (a data asset): tracks per named part, interpolated linearly
// between keys and held before the first and after the last; events; and an optional root track
// that moves the whole character (positions in metres in the character's own space, rotations in
// Euler degrees, both measured from the clip's start).
//
// A looping clip wraps its time; a clip that does not loop holds its last pose.
class AnimationClip {
 public:
  static void Describe(TypeBuilder<AnimationClip>& type);

  const std::string& Name() const { return _name; }
  float Length() const { return _length; }
  bool IsLooping() const { return _loop; }
  const std::vector<ClipTrack>& Tracks() const { return _tracks; }
  const std::vector<AnimationEvent>& Events() const { return _events; }
  bool HasRootMotion() const { return !_rootPositionKeys.empty() || !_rootRotationKeys.empty(); }

  // The pose of track `track` at `time` seconds (wrapped or held as the clip plays).
  PartPose Sample(std::size_t track, float time) const;
  // The root's travel between two points of play, as cycles of the clip that need not stay in
  // [0, 1]: a looping clip adds a whole clip's travel for each wrap, so per-frame changes sum
  // exactly to the travel over their whole span.
  void RootMotionBetween(float fromCycles, float toCycles, Vector3& position, Vector3& rotation) const;
  // The clip time of a point of play given in cycles.
  float TimeAt(float cycles) const;

  // Test and benchmark construction; content reads the fields.
  AnimationClip() = default;
  AnimationClip(std::string name, float length, bool loop) : _name(std::move(name)), _length(length), _loop(loop) {}
  void AddTrack(ClipTrack track) { _tracks.push_back(std::move(track)); }
  void AddEvent(AnimationEvent event) { _events.push_back(std::move(event)); }
  void SetRootPositionKeys(std::vector<Vector3Key> keys) { _rootPositionKeys = std::move(keys); }
  void SetRootRotationKeys(std::vector<Vector3Key> keys) { _rootRotationKeys = std::move(keys); }

 private:
  void Validate(AssetCheck& check) const;
  void RootAt(float cycles, Vector3& position, Vector3& rotation) const;

  std::string _name;
  float _length = 1.0f;  // seconds
  bool _loop = false;
  std::vector<ClipTrack> _tracks;
  std::vector<AnimationEvent> _events;
  std::vector<Vector3Key> _rootPositionKeys;
  std::vector<Vector3Key> _rootRotationKeys;
};

}  // namespace engine
