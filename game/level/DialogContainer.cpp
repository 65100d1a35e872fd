#include "game/level/DialogContainer.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"

void DialogContainer::Awake() { _camera = engine::Camera::Main(world()); }

void DialogContainer::LateUpdate() {
  // A camera made after the bubble (a rig spawned by the level) is picked up once it exists.
  if (!_camera.Get()) _camera = engine::Camera::Main(world());
  const engine::Camera* camera = _camera.Get();
  if (!camera) return;
  const engine::Vector3 toCamera = engine::Normalize(camera->transform().Position() - transform().Position());
  const float cosine = std::clamp(engine::Dot(toCamera, engine::Vector3(0.0f, 0.0f, -1.0f)), -1.0f, 1.0f);
  transform().SetEulerAngles({std::acos(cosine) * engine::Mathf::Rad2Deg, 0.0f, 0.0f});
}

void DialogContainer::Describe(engine::TypeBuilder<DialogContainer>&) {}
