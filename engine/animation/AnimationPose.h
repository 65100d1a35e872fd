#pragma once

#include <span>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// A caller-owned buffer of the rig's parts, each the weighted sum of what the clips of one frame
// say about it. Parts a clip has no track for take that clip's share at rest, so the shares of a
// frame (which sum to 1) always give a whole pose.
class AnimationPose {
 public:
  void Resize(std::size_t parts) { _parts.assign(parts, Accumulated{}); }
  void Clear();
  // Adds `clip` at `time` seconds with `weight`; `trackParts` maps each of its tracks to a part
  // (-1 for a track whose part the rig lacks).
  void Add(const AnimationClip& clip, float time, float weight, std::span<const int> trackParts);

  std::size_t PartCount() const { return _parts.size(); }
  // The change from rest of one part.
  PartPose Part(std::size_t index) const;

 private:
  struct Accumulated {
    Vector3 position{0.0f};
    Vector3 rotation{0.0f};
    Vector3 scaleChange{0.0f};  // summed as change from 1, so clips without a scale add nothing
  };

  std::vector<Accumulated> _parts;
};

}  // namespace engine
