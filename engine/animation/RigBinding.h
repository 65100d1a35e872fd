#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace engine {

class AnimationClip;
class AnimationPose;
struct AnimatorController;

// The rig of one animator: the controller's parts found by name among the animator's descendants
// (inactive ones included), their authored rest poses, and which part each track of each clip
// moves. Applying a pose writes every found part's local transform as rest plus change.
class RigBinding {
 public:
  // Looks the parts up under `root` and logs one warning naming `owner` for each part missing.
  void Bind(Transform& root, const AnimatorController& controller, std::string_view owner,
            std::span<const AnimationClip* const> slots);
  void Clear();

  std::size_t PartCount() const { return _parts.size(); }
  // The bound part, or null when the rig lacks it (or it has been destroyed).
  Transform* Part(std::size_t index) const { return _parts[index].transform.Get(); }
  std::size_t MissingCount() const { return _missing; }
  // The part index of each track of the clip in `slot`.
  std::span<const int> TrackParts(int slot) const;

  void Apply(const AnimationPose& pose) const;

 private:
  struct BoundPart {
    Ref<Transform> transform;
    Vector3 restPosition{0.0f};
    Quaternion restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 restScale{1.0f};
  };

  std::vector<BoundPart> _parts;
  std::vector<int> _trackParts;
  std::vector<std::size_t> _slotFirstTrack;  // one more than the slots, so each slot is a range
  std::size_t _missing = 0;
};

}  // namespace engine
