/*
 * Ties each delivery class to the string it is registered under. The strings are independent of
 * the C++ names, so a class renamed in code keeps its registered name.
 */
#include "game/delivery/DeliveryTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/delivery/DownloadManager.h"
#include "game/delivery/LoadingProgress.h"
#include "game/delivery/SceneLoader.h"
#include "game/delivery/SceneReference.h"
#include "game/delivery/WebRequestOverride.h"

void RegisterDeliveryTypes(engine::TypeRegistry& registry) {
  registry.Add<SceneReference>("SceneReference");
  registry.Add<SceneLoader>("SceneLoader");
  registry.Add<DownloadManager>("DownloadManager");
  registry.Add<WebRequestOverride>("WebRequestOverride");
  registry.Add<LoadingProgress>("LoadingProgress");
}
