/*
 * Ties a controller's parts to objects below an animator and writes poses to them. Bind stores one
 * entry per controller part, found or not, so an index means the same part in the controller, in a
 * pose and here. Apply offsets the rest transforms captured by Bind, so changes do not pile up
 * from frame to frame.
 */
#include "engine/animation/RigBinding.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPose.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Depth first, in child order: the first match wins when names repeat, and the root itself is not
// tested.
Transform* FindDescendant(const Transform& root, std::string_view name) {
  for (Transform* child : root.Children()) {
    if (child->gameObject().Name() == name) return child;
    if (Transform* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void RigBinding::Clear() {
  _parts.clear();
  _trackParts.clear();
  // The leading 0 starts the first range: clips of 3 and 2 tracks give 0, 3, 5, so slot 1 covers
  // tracks 3 and 4.
  _slotFirstTrack.assign(1, 0);
  _missing = 0;
}

void RigBinding::Bind(Transform& root, const AnimatorController& controller, std::string_view owner,
                      std::span<const AnimationClip* const> slots) {
  Clear();
  _parts.reserve(controller.parts.size());
  for (const std::string& name : controller.parts) {
    BoundPart part;
    if (Transform* found = FindDescendant(root, name)) {
      part.transform = found;
      part.restPosition = found->LocalPosition();
      part.restRotation = found->LocalRotation();
      part.restScale = found->LocalScale();
    } else {
      ++_missing;
      Log::Warning("Animator on '", owner, "': controller '", controller.name, "' moves a part '", name,
                   "', but no object of that name is below the animator");
    }
    // A missing part is stored too, or the indices of later parts would shift.
    _parts.push_back(part);
  }
  for (const AnimationClip* clip : slots) {
    // A null clip gets an empty range, which keeps later slots in place.
    if (clip) {
      for (const ClipTrack& track : clip->Tracks()) _trackParts.push_back(controller.FindPart(track.part));
    }
    _slotFirstTrack.push_back(_trackParts.size());
  }
}

std::span<const int> RigBinding::TrackParts(int slot) const {
  const auto index = static_cast<std::size_t>(slot);
  if (index + 1 >= _slotFirstTrack.size()) return {};
  return std::span<const int>(_trackParts).subspan(_slotFirstTrack[index], _slotFirstTrack[index + 1] - _slotFirstTrack[index]);
}

void RigBinding::Apply(const AnimationPose& pose) const {
  const std::size_t count = std::min(_parts.size(), pose.PartCount());
  for (std::size_t i = 0; i < count; ++i) {
    const BoundPart& part = _parts[i];
    Transform* transform = part.transform.Get();
    if (!transform) continue;
    const PartPose change = pose.Part(i);
    transform->SetLocalPosition(part.restPosition + change.position);
    // The order matters: with the rest rotation on the left, the change turns about the part's own
    // rest axes.
    transform->SetLocalRotation(part.restRotation * Euler(change.rotation));
    transform->SetLocalScale(part.restScale * change.scale);
  }
}

}  // namespace engine
