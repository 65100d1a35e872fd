/*
 * Casts rays from the camera to the player each frame and fades the renderers they hit. _faded
 * holds one entry per faded renderer with the colour it had before. Each LateUpdate clears the
 * marks, lets Fade set them again for whatever is still in the way, then restores and drops the
 * entries left unmarked.
 */
#include "game/effects/CameraOcclusionFader.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/core/GameConstants.h"
#include "game/player/PlayerBehaviour.h"

using namespace engine;

void CameraOcclusionFader::Describe(TypeBuilder<CameraOcclusionFader>& type) {
  type.Field("_fadedAlpha", &CameraOcclusionFader::_fadedAlpha).Field("_characterHeight", &CameraOcclusionFader::_characterHeight);
}

bool CameraOcclusionFader::IsFaded(const Renderer& renderer) const {
  return std::any_of(_faded.begin(), _faded.end(), [&](const Faded& faded) { return faded.renderer.Get() == &renderer; });
}

void CameraOcclusionFader::LateUpdate() {
  const Camera* camera = Camera::Main(world());
  const PlayerBehaviour* player = PlayerBehaviour::Instance();
  PhysicsWorld* physics = world().GetSystem<PhysicsWorld>();
  for (Faded& faded : _faded) faded.stillHidden = false;
  // Without a camera, player or physics no ray sets a mark, so everything faded is restored below.
  if (camera && player && physics) {
    const Vector3 eye = camera->transform().Position();
    const std::uint32_t solid = 1u << GameConstants::SolidLayerIndex;
    // For a height of 1.8 m the rays aim 0.18, 0.9 and 1.71 m above the player's position.
    for (const float share : {0.1f, 0.5f, 0.95f}) {
      const Vector3 point = player->transform().Position() + Vectors::Up * (_characterHeight * share);
      const Vector3 toPoint = point - eye;
      // The ray's length is the distance to the point, so walls behind the character are not
      // faded.
      physics->RaycastAll(eye, toPoint, _hits, Magnitude(toPoint), solid, QueryTriggerInteraction::Ignore);
      for (const RaycastHit& hit : _hits) {
        if (Renderer* renderer = hit.collider ? hit.collider->GetComponent<Renderer>() : nullptr) Fade(*renderer);
      }
    }
  }
  for (Faded& faded : _faded) {
    if (!faded.stillHidden) Restore(faded);
  }
  // Entries go only after Restore has used their stored colour. Those whose renderer no longer
  // exists are dropped as well.
  std::erase_if(_faded, [](const Faded& faded) { return !faded.renderer || !faded.stillHidden; });
}

void CameraOcclusionFader::Fade(Renderer& renderer) {
  for (Faded& faded : _faded) {
    // An entry already here is only marked. Reading the colour again would store the see-through
    // one as the original, and the wall would never come back fully.
    if (faded.renderer.Get() == &renderer) {
      faded.stillHidden = true;
      return;
    }
  }
  const Color original = renderer.PropertyBlock().GetColor(ColorProperty, renderer.BaseColor());
  _faded.push_back({&renderer, original, true});
  Color seeThrough = original;
  // The lower alpha wins, so a renderer already at 0.2 stays there rather than rising to a
  // _fadedAlpha of 0.3.
  seeThrough.a = std::min(original.a, _fadedAlpha);
  renderer.SetPropertyColor(ColorProperty, seeThrough);
}

void CameraOcclusionFader::Restore(Faded& faded) {
  Renderer* renderer = faded.renderer.Get();
  if (!renderer) return;
  renderer->SetPropertyColor(ColorProperty, faded.original);
}
