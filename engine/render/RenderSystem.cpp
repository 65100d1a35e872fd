/*
 * Advances a world's particles and debug lines once a frame, then marks which renderers the main
 * camera can see. Components reach it through Of to add or remove themselves, and the visibility
 * pass writes straight into each listed renderer.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

RenderSystem& RenderSystem::Of(World& world) { return world.AddSystem<RenderSystem>(); }

Camera* RenderSystem::MainCamera() const {
  for (Camera* camera : _cameras.Items()) {
    // Null entries in the list are passed over before the tag is read.
    if (camera && camera->gameObject().Tag() == Camera::MainCameraTag) return camera;
  }
  return nullptr;
}

void RenderSystem::AfterLateUpdate(const FrameTime& time) {
  const float deltaTime = time.DeltaTime();
  _particleSystems.ForEach([deltaTime](ParticleSystem& particles) { particles.Simulate(deltaTime); });
  _lines.Advance(deltaTime);
  UpdateVisibility();
}

void RenderSystem::UpdateVisibility() {
  const Camera* camera = MainCamera();
  if (!camera) {
    // Flags are cleared explicitly, or renderers would keep the last camera's result.
    _renderers.ForEach([](Renderer& renderer) { renderer._visible = false; });
    return;
  }
  const Frustum frustum = camera->ViewFrustum();
  _renderers.ForEach([&frustum](Renderer& renderer) { renderer._visible = frustum.Intersects(renderer.WorldBounds()); });
}

}  // namespace engine
