/*
 * Runs catalog refreshes and asset downloads as routines and reports each through a shared
 * ContentOperation. A download first refreshes the catalog unless the last check succeeded, then
 * asks for the size and fetches only if bytes are missing. The progress routines share _progress,
 * and _shown names the operation that may write it: when another takes over, the earlier routine
 * ends without touching the value.
 */
#include "game/delivery/DownloadManager.h"

#include <algorithm>

#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/delivery/ContentDelivery.h"
#include "game/delivery/SceneReference.h"

using namespace engine;

namespace {

constexpr float ProgressLogStep = 0.05f;

ContentOperationPtr NoDelivery() {
  return ContentOperation::Failed("this world has no content delivery system");
}

}  // namespace

void DownloadManager::Awake() {
  if (DownloadManager* existing = Instance(); existing && existing != this) {
    world().Destroy(gameObject());
    return;
  }
  _instance = this;
  world().DontDestroyOnLoad(gameObject());
}

void DownloadManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the entry of the manager that stays.
  if (_instance.Get() == this) _instance = nullptr;
}

ContentDelivery* DownloadManager::Delivery() const {
  ContentDelivery* delivery = world().GetSystem<ContentDelivery>();
  if (!delivery) Log::Error("DownloadManager: ", NoDelivery()->Error());
  return delivery;
}

void DownloadManager::ResetProgress() {
  _targetSize = 0.0f;
  _progress = 0.0f;
  // Ends a running progress routine at its next resume, so it cannot overwrite the zero set here.
  _shown = nullptr;
}

ContentOperationPtr DownloadManager::CheckIfAssetDownloaded(const SceneReference& reference) {
  ContentDelivery* delivery = Delivery();
  if (!delivery) return NoDelivery();
  ContentOperationPtr size = delivery->GetDownloadSizeAsync(reference.ScenePath());
  // A failed size query answers false, just as missing bytes do.
  size->answer = size->Status() == OperationStatus::Succeeded && size->bytes == 0;
  return size;
}

ContentOperationPtr DownloadManager::DownloadServerChanges() {
  auto result = std::make_shared<ContentOperation>();
  StartRoutine(RefreshCatalog(result));
  return result;
}

Routine DownloadManager::RefreshCatalog(ContentOperationPtr result) {
  ContentDelivery* delivery = Delivery();
  if (!delivery) {
    result->Fail(NoDelivery()->Error());
    co_return;
  }
  _description = "Checking changes on the server...";
  ResetProgress();
  ContentOperationPtr check = delivery->CheckForCatalogUpdates();
  StartRoutine(FakeProgressRoutine(check, CatalogProgressTarget, CatalogProgressSpeed));
  co_await *check;
  _catalogUpdated = check->Status() == OperationStatus::Succeeded;
  if (!_catalogUpdated) Log::Warning("Catalog check failed: ", check->Error());
  // With no catalogs named the refresh succeeds, even after a failed check; that leaves
  // _catalogUpdated false, so the next asset download checks again.
  if (check->catalogNames.empty()) {
    result->Succeed();
    co_return;
  }
  _description = "Loading lists...";
  ResetProgress();
  ContentOperationPtr update = delivery->UpdateCatalogs();
  StartRoutine(FakeProgressRoutine(update, CatalogProgressTarget, CatalogProgressSpeed));
  co_await *update;
  if (update->Status() == OperationStatus::Succeeded) {
    result->Succeed();
  } else {
    Log::Warning("Catalog update failed: ", update->Error());
    result->Fail(update->Error());
  }
}

ContentOperationPtr DownloadManager::DownloadAssetDependencies(const SceneReference& reference, std::string description) {
  // Refused without a word: the running download and its listeners are left alone.
  if (_isDownloading) return ContentOperation::Failed("another download is running");
  auto result = std::make_shared<ContentOperation>();
  // Set before the listeners run, so a download requested from OnDownloadStarted is refused.
  _isDownloading = true;
  OnDownloadStarted.Invoke();
  StartRoutine(DownloadDependencies(reference.ScenePath(), std::move(description), result));
  return result;
}

// The strings are taken by value because the routine outlives the call that started it.
Routine DownloadManager::DownloadDependencies(std::string key, std::string description, ContentOperationPtr result) {
  if (!_catalogUpdated) {
    auto refresh = std::make_shared<ContentOperation>();
    // The refresh result is not read: a failed refresh does not stop the download. Its description
    // and progress are replaced below.
    co_await RefreshCatalog(refresh);
  }
  ResetProgress();
  _description = std::move(description);
  ContentDelivery* delivery = Delivery();
  // Without a delivery system a failed operation takes the query's place, so the branch that uses
  // the pointer is skipped and the common failure path runs.
  ContentOperationPtr download = delivery ? delivery->GetDownloadSizeAsync(key) : NoDelivery();
  co_await *download;
  _targetSize = static_cast<float>(download->bytes);
  // At zero bytes, download remains the succeeded size query, and the result succeeds without a
  // request.
  if (download->Status() == OperationStatus::Succeeded && download->bytes > 0) {
    Log::Info("Started to download : ", key);
    download = delivery->DownloadDependenciesAsync(key);
    StartRoutine(ProgressRoutine(download));
    co_await *download;
    // Full when the request ends, whichever of the two routines resumes first.
    _progress = 1.0f;
  }
  if (download->Status() == OperationStatus::Failed) {
    Log::Error("Assets download failed!");
    Log::Error(download->Error());
  }
  // Cleared before the listeners run, so one of them may start the next download; the result
  // completes after they return.
  _isDownloading = false;
  OnDownloadFinished.Invoke();
  if (download->Status() == OperationStatus::Succeeded) {
    result->Succeed();
  } else {
    result->Fail(download->Error());
  }
}

Routine DownloadManager::ProgressRoutine(ContentOperationPtr operation) {
  // Only the address is compared. The operation parameter keeps its object alive, so no newer
  // operation can have the same address.
  _shown = operation.get();
  float lastLogged = 0.0f;
  while (operation->Status() == OperationStatus::None && _shown == operation.get()) {
    _progress = operation->Progress();
    // Logs only after a gain of more than 0.05: from 0.10, a value of 0.14 is passed over and 0.16
    // is logged.
    if (lastLogged < _progress - ProgressLogStep) {
      lastLogged = _progress;
      Log::Info(_progress);
    }
    co_await NextFrame();
  }
  if (_shown == operation.get()) _progress = 1.0f;
}

Routine DownloadManager::FakeProgressRoutine(ContentOperationPtr operation, float targetTime, float speed) {
  _shown = operation.get();
  while (!operation->IsDone() && _shown == operation.get()) {
    // Each frame covers a share of the remaining way: toward 1 at speed 2 with 0.1 s frames, 0
    // becomes 0.2, then 0.36. The clamp keeps a long frame from overshooting the target.
    _progress += (targetTime - _progress) * std::clamp(Time().DeltaTime() * speed, 0.0f, 1.0f);
    co_await NextFrame();
  }
  if (_shown == operation.get()) _progress = 1.0f;
}
