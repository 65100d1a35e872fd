#pragma once

#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/services/delivery/ContentOperation.h"

namespace engine {
class ContentDelivery;
}

class SceneReference;

// The game's one front for content delivery: refreshes the catalog, tells whether a level's
// content is on the device, and downloads it with a progress value and a status text for the
// screens, one download at a time. Created in the boot scene; survives scene changes.
//
// Tasks are content operations: a status task ends Succeeded or Failed; CheckIfAssetDownloaded's
// answer is in `answer`. A key that needs no bytes downloads as Succeeded, and every end of a
// download request, failures included, clears IsDownloading and fires OnDownloadFinished, so the
// next request is never refused for a request that is over.
class DownloadManager : public engine::Behaviour {
 public:
  static constexpr std::string_view DefaultDescription = "Downloading assets...";
  static constexpr float CatalogProgressTarget = 0.75f;
  static constexpr float CatalogProgressSpeed = 0.25f;

  static DownloadManager* Instance() { return _instance.Get(); }

  engine::Event<> OnDownloadStarted;
  engine::Event<> OnDownloadFinished;

  void Awake() override;
  void OnDestroy() override;

  bool IsDownloading() const { return _isDownloading; }
  const std::string& Description() const { return _description; }
  float TargetSize() const { return _targetSize; }  // bytes
  float Progress() const { return _progress; }
  bool CatalogUpdated() const { return _catalogUpdated; }

  engine::ContentOperationPtr CheckIfAssetDownloaded(const SceneReference& reference);
  engine::ContentOperationPtr DownloadServerChanges();
  engine::ContentOperationPtr DownloadAssetDependencies(const SceneReference& reference, std::string description);
  void ResetProgress();

 private:
  engine::Routine RefreshCatalog(engine::ContentOperationPtr result);
  engine::Routine DownloadDependencies(std::string key, std::string description, engine::ContentOperationPtr result);
  engine::Routine ProgressRoutine(engine::ContentOperationPtr operation);
  engine::Routine FakeProgressRoutine(engine::ContentOperationPtr operation, float targetTime, float speed);
  // The world's content delivery system; the log says so when there is none.
  engine::ContentDelivery* Delivery() const;

  static inline engine::Ref<DownloadManager> _instance;
  bool _isDownloading = false;
  std::string _description;
  float _targetSize = 0.0f;
  float _progress = 0.0f;
  bool _catalogUpdated = false;
  // The operation whose progress the bar shows. A progress routine whose operation has been
  // replaced leaves the bar alone: its last step would otherwise fill the next operation's bar.
  const engine::ContentOperation* _shown = nullptr;
};
