/*
 * Sums weighted clip samples into one change from rest per rig part. A frame calls Clear, then Add
 * for each playing clip, and reads the sums through Part.
 */
#include "engine/animation/AnimationPose.h"

#include <algorithm>

namespace engine {

void AnimationPose::Clear() { std::fill(_parts.begin(), _parts.end(), Accumulated{}); }

void AnimationPose::Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackParts) {
  const std::size_t tracks = std::min(trackParts.size(), clip.Tracks().size());
  for (std::size_t track = 0; track < tracks; ++track) {
    const int part = trackParts[track];
    if (part < 0 || static_cast<std::size_t>(part) >= _parts.size()) continue;
    const PartPose sample = clip.Sample(track, time);
    Accumulated& into = _parts[static_cast<std::size_t>(part)];
    into.position += sample.position * weight;
    into.rotation += sample.rotation * weight;
    // Two clips of weight 0.5 with scales 2 and 1 add 0.5 and 0, and Part's added 1 makes that a
    // scale of 1.5.
    into.scaleChange += (sample.scale - Vector3{1.0f}) * weight;
  }
}

PartPose AnimationPose::Part(std::size_t index) const {
  const Accumulated& part = _parts[index];
  return PartPose{part.position, part.rotation, part.scaleChange + Vector3{1.0f}};
}

}  // namespace engine
