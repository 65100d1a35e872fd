#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/services/delivery/ContentCatalog.h"
#include "engine/services/delivery/ContentOperation.h"
#include "engine/services/delivery/DeliveryCache.h"
#include "engine/services/delivery/DeliverySettings.h"
#include "engine/services/delivery/WebRequest.h"

typedef void CURLM;

namespace engine {

class AssetDatabase;
class HttpTransfer;
class SceneManager;

// The content delivery system: keys (scenes) whose files ship inside the game or come from a
// content server, as the catalog says. It checks for and fetches catalog updates, tells how many
// bytes a key still needs, downloads a key's bundles (dependencies first) into the cache with real
// progress, and loads a scene by key, mounting its checked bundles into the asset database.
//
// The server holds catalog.json, catalog.hash (the catalog's SHA-256) and the bundles, all at the
// top of one folder, so any static HTTP server can serve it. Transfers run on libcurl's multi
// interface, advanced once a frame at the end of the frame (and by WaitForNetwork), so
// completions arrive on the main thread and nothing blocks. Each file gets `attempts` tries with
// doubling delays; a dropped transfer resumes from its partial file.
//
// Without a content server every key is local: nothing needs bytes and scenes load from the
// content folder.
class ContentDelivery final : public WorldSystem {
 public:
  static constexpr std::string_view CatalogName = "catalog";
  static constexpr std::string_view CatalogFile = "catalog.json";
  static constexpr std::string_view CatalogDigestFile = "catalog.hash";

  // The database and scene manager must outlive the system.
  ContentDelivery(DeliverySettings settings, std::filesystem::path cacheFolder, AssetDatabase& assets,
                  SceneManager& scenes);
  ~ContentDelivery() override;
  ContentDelivery(const ContentDelivery&) = delete;
  ContentDelivery& operator=(const ContentDelivery&) = delete;

  bool HasContentServer() const { return !_settings.contentServer.empty(); }
  const DeliverySettings& Settings() const { return _settings; }
  const ContentCatalog& Catalog() const { return _catalog; }
  const DeliveryCache& Cache() const { return _cache; }

  // Called with every outgoing request before it is sent; it may set headers or change the URL.
  void SetWebRequestOverride(std::function<void(WebRequest&)> hook) { _hook = std::move(hook); }

  // Completes with catalogNames listing the catalogs the server has changed.
  ContentOperationPtr CheckForCatalogUpdates();
  // Fetches the server's catalog, checks it against its digest and its rules, stores it and
  // prunes the cache. A refused catalog leaves the one before in force.
  ContentOperationPtr UpdateCatalogs();
  // Bytes `key` still needs: its bundles and its dependencies' that are not cached, less what
  // partial downloads already hold. 0 for a local key.
  std::int64_t DownloadSize(std::string_view key) const;
  ContentOperationPtr GetDownloadSizeAsync(std::string_view key);
  // Downloads what `key` needs; the operation's progress is the share of those bytes received.
  ContentOperationPtr DownloadDependenciesAsync(std::string_view key);
  // Opens the scene `key` in place of every open scene, from its cached bundles when the catalog
  // names it. Fails, leaving the open scene, when a bundle is missing or fails its check, or the
  // scene does not load.
  ContentOperationPtr LoadSceneAsync(std::string_view key);
  // Releases what loading `key` mounted.
  ContentOperationPtr ReleaseScene(std::string_view key);

  // Waits up to `timeout` for network activity and advances the transfers: for tools and tests
  // that have no frame loop, or that step frames faster than the network moves.
  void WaitForNetwork(std::chrono::milliseconds timeout);

  void EndOfFrame(const FrameTime& time) override;

 private:
  enum class Verdict { Accepted, Rejected, Refused };
  // One file to fetch, and what makes it acceptable once it is on the disk.
  struct Item {
    std::string name;
    std::int64_t size = -1;  // -1: not known in advance
    std::int64_t maximumBytes = 0;
    std::function<Verdict(std::string& problem)> accept;
  };
  struct Job;

  ContentOperationPtr StartJob(std::vector<Item> items, std::function<void(Job&)> onSucceeded);
  Item CatalogDigestItem();
  void Advance();
  void StartDue(Job& job);
  void Finished(Job& job, int result);
  void Retry(Job& job, const std::string& problem, bool mayRetry);
  void UpdateProgress(Job& job);
  std::string UrlOf(std::string_view name) const;
  bool ReadText(const std::filesystem::path& file, std::string& text) const;

  DeliverySettings _settings;
  DeliveryCache _cache;
  AssetDatabase& _assets;
  SceneManager& _scenes;
  ContentCatalog _catalog;
  std::string _serverCatalogDigest;
  std::function<void(WebRequest&)> _hook;
  CURLM* _multi = nullptr;
  std::vector<std::unique_ptr<Job>> _jobs;
  std::map<std::string, std::vector<std::string>, std::less<>> _mounted;  // key: content paths
  int _scenesLoaded = 0;
};

}  // namespace engine
