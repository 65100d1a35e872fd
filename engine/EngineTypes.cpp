/*
 * Gathers the engine modules' type registrations into one call on the caller's registry. A class
 * added to one of these modules is registered in that module's function, not here.
 */
#include "engine/EngineTypes.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/camera/CameraTypes.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/services/ads/AdNetworkSettings.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry) {
  RegisterPhysicsTypes(registry);
  RegisterAnimationTypes(registry);
  RegisterRenderTypes(registry);
  RegisterCameraTypes(registry);
  RegisterUiTypes(registry);
  RegisterAudioTypes(registry);
  // Added directly, as no module function above is given it.
  registry.Add<AdNetworkSettings>("AdNetworkSettings");
}

}  // namespace engine
