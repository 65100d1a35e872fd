/*
 * Sets one material property to 0 on a list of renderers when the entity dies. The entity isn't
 * searched for in code, so without one set on the component nothing is subscribed.
 */
#include "game/effects/OverDrawController.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Renderer.h"
#include "game/actors/EntityStats.h"

using namespace engine;

void OverDrawController::Describe(TypeBuilder<OverDrawController>& type) {
  type.Field("_renderers", &OverDrawController::_renderers).Field("_entity", &OverDrawController::_entity);
}

void OverDrawController::Awake() {
  if (EntityStats* entity = _entity.Get()) entity->OnDied.Add(this, &OverDrawController::HandleDeath);
}

void OverDrawController::OnDestroy() {
  if (EntityStats* entity = _entity.Get()) entity->OnDied.Remove(this, &OverDrawController::HandleDeath);
}

void OverDrawController::HandleDeath() {
  for (std::size_t i = 0; i < _renderers.size(); ++i) {
    Renderer* renderer = _renderers[i].Get();
    // A missing renderer is skipped and the rest are still switched.
    if (!renderer) continue;
    renderer->SetPropertyFloat(ThresholdProperty, 0.0f);
  }
}
