/*
 * Registers the names content uses for the pipeline stages and the two camera components; content
 * that uses a string depends on its exact spelling.
 */
#include "engine/camera/CameraTypes.h"

#include "engine/camera/CameraFollow.h"
#include "engine/camera/CameraStage.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

void RegisterCameraTypes(TypeRegistry& registry) {
  registry.AddEnum<CameraStage>(
      {{"Body", CameraStage::Body}, {"Aim", CameraStage::Aim}, {"Finalize", CameraStage::Finalize}});
  registry.Add<VirtualCamera>("VirtualCamera");
  registry.Add<CameraFollow>("CameraFollow");
}

}  // namespace engine
