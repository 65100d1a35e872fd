/*
 * Downloads files from a content server in jobs, lists of items fetched one after another, and
 * loads scenes from the bundles they leave in the cache. StartJob starts a job's first transfer
 * and queues it. Advance then drives it: due transfers start, libcurl moves bytes, Finished lets
 * the item's accept function judge the file, and Retry schedules another attempt or ends the job.
 * Jobs share one multi handle, the catalog and the digest last fetched. A queued job's operation
 * is settled at the end of Advance, so it stays pending until EndOfFrame or WaitForNetwork runs.
 */
#include "engine/services/delivery/ContentDelivery.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include <curl/curl.h>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/services/delivery/HttpTransfer.h"
#include "engine/services/delivery/Sha256.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::int64_t MaximumDigestFileBytes = 1024;

// A digest file often ends in a newline: 64 digits and a line break become the bare 64 characters
// that IsDigest is asked about. Text of blanks alone comes out empty.
std::string Trimmed(std::string text) {
  const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  while (!text.empty() && blank(text.back())) text.pop_back();
  const auto first = std::find_if_not(text.begin(), text.end(), blank);
  return std::string(first, text.end());
}

}  // namespace

// Items run strictly in order, so a later one may rely on what an earlier accept stored. The
// transfer is null between attempts, which tells StartDue that there is something to start.
struct ContentDelivery::Job {
  ContentOperationPtr operation = std::make_shared<ContentOperation>();
  std::vector<Item> items;
  std::size_t current = 0;
  int failedAttempts = 0;  // of the current item
  // The default is the clock's epoch, so a first attempt is due at once.
  Clock::time_point notBefore;
  std::unique_ptr<HttpTransfer> transfer;
  std::int64_t totalBytes = 0;
  std::int64_t doneBytes = 0;
  std::function<void(Job&)> onSucceeded;
  bool finished = false;
  std::string failure;  // empty for a success
};

ContentDelivery::ContentDelivery(DeliverySettings settings, std::filesystem::path cacheFolder, AssetDatabase& assets,
                                 SceneManager& scenes)
    : _settings(std::move(settings)), _cache(std::move(cacheFolder)), _assets(assets), _scenes(scenes) {
  static std::once_flag curlReady;
  // libcurl's global setup belongs to the process, not to one system, and must come before the
  // first handle.
  std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  _multi = curl_multi_init();
  // Subscribed before the early return below, because LoadSceneAsync needs the count for local
  // scenes too.
  _scenes.SceneLoaded.Add([this](const SceneBuildEntry&) { ++_scenesLoaded; });
  if (!HasContentServer()) return;
  // The catalog of the last session keeps its bundles usable offline; one that no longer reads
  // is set aside and the server's next one replaces it.
  ContentErrors errors;
  if (_cache.LoadCatalog(_catalog, errors)) {
    _cache.Prune(_catalog);
  } else if (!errors.Empty()) {
    errors.Log();
  }
}

ContentDelivery::~ContentDelivery() {
  _jobs.clear();  // their transfers leave the multi handle first
  curl_multi_cleanup(_multi);
}

std::string ContentDelivery::UrlOf(std::string_view name) const {
  std::string url = _settings.contentServer;
  if (!url.ends_with('/')) url += '/';
  return url + std::string(name);
}

// Deletes the file whether or not it could be read, so that the next fetch of that name starts
// from nothing instead of resuming behind old text.
bool ContentDelivery::ReadText(const std::filesystem::path& file, std::string& text) const {
  const bool read = JsonFile::ReadText(file, text);
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return read;
}

// The accept function leaves the digest in _serverCatalogDigest, where the next item or the job's
// onSucceeded compares against it. It must therefore be the first item of a catalog job.
ContentDelivery::Item ContentDelivery::CatalogDigestItem() {
  Item item{std::string(CatalogDigestFile), -1, MaximumDigestFileBytes, nullptr};
  item.accept = [this](std::string& problem) {
    std::string text;
    ReadText(_cache.PartialPath(CatalogDigestFile), text);
    text = Trimmed(std::move(text));
    // Damaged on the way, or caught mid-update on the server: worth another try.
    if (!Sha256::IsDigest(text)) {
      problem = "it does not hold a SHA-256 digest (64 lower-case hexadecimal digits)";
      return Verdict::Rejected;
    }
    _serverCatalogDigest = std::move(text);
    return Verdict::Accepted;
  };
  return item;
}

ContentOperationPtr ContentDelivery::CheckForCatalogUpdates() {
  if (!HasContentServer()) return ContentOperation::Succeeded();
  return StartJob({CatalogDigestItem()}, [this](Job& job) {
    if (_serverCatalogDigest != Sha256::Of(_cache.StoredCatalogText())) {
      job.operation->catalogNames.emplace_back(CatalogName);
    }
  });
}

ContentOperationPtr ContentDelivery::UpdateCatalogs() {
  if (!HasContentServer()) return ContentOperation::Succeeded();
  Item catalog{std::string(CatalogFile), -1, static_cast<std::int64_t>(ContentCatalog::MaximumBytes), nullptr};
  catalog.accept = [this](std::string& problem) {
    std::string text;
    ReadText(_cache.PartialPath(CatalogFile), text);
    if (Sha256::Of(text) != _serverCatalogDigest) {
      problem = "it does not match the digest in " + std::string(CatalogDigestFile);
      return Verdict::Rejected;
    }
    ContentCatalog fetched;
    ContentErrors errors;
    // The text already matches the server's digest, so another download would bring the same
    // bytes: Refused ends the job without a retry.
    if (!fetched.Parse(text, UrlOf(CatalogFile), errors)) {
      problem = "refused, the catalog in use stays:\n" + errors.ToString();
      return Verdict::Refused;
    }
    std::string error;
    // The disk comes first: if storing fails, the catalog in memory and the stored one both stay
    // the old one.
    if (!_cache.StoreCatalog(text, error)) {
      problem = "cannot store it in " + _cache.Root().string() + ": " + error;
      return Verdict::Refused;
    }
    _catalog = std::move(fetched);
    _cache.Prune(_catalog);
    return Verdict::Accepted;
  };
  return StartJob({CatalogDigestItem(), std::move(catalog)}, nullptr);
}

std::int64_t ContentDelivery::DownloadSize(std::string_view key) const {
  if (!HasContentServer()) return 0;
  std::int64_t bytes = 0;
  for (const ContentCatalog::Bundle& bundle : _catalog.BundlesFor(key)) {
    // A bundle of 1000 bytes with 400 in its partial file adds 600; a partial file larger than its
    // bundle adds 0 instead of lowering the sum.
    if (!_cache.HasBundle(bundle)) bytes += std::max<std::int64_t>(bundle.size - _cache.PartialSize(bundle.name), 0);
  }
  return bytes;
}

ContentOperationPtr ContentDelivery::GetDownloadSizeAsync(std::string_view key) {
  auto operation = ContentOperation::Succeeded();
  operation->bytes = DownloadSize(key);
  return operation;
}

ContentOperationPtr ContentDelivery::DownloadDependenciesAsync(std::string_view key) {
  if (!HasContentServer()) return ContentOperation::Succeeded();
  std::vector<Item> items;
  for (const ContentCatalog::Bundle& bundle : _catalog.BundlesFor(key)) {
    if (_cache.HasBundle(bundle)) continue;
    Item item{bundle.name, bundle.size, bundle.size, nullptr};
    // The bundle is captured by value, because the list it comes from is gone when the download
    // ends.
    item.accept = [this, bundle](std::string& problem) {
      if (!_cache.Accept(bundle, problem)) return Verdict::Rejected;
      Log::Info("Content download: \"", bundle.name, "\" (", bundle.size, " bytes) checked and cached");
      return Verdict::Accepted;
    };
    items.push_back(std::move(item));
  }
  return StartJob(std::move(items), nullptr);
}

ContentOperationPtr ContentDelivery::LoadSceneAsync(std::string_view key) {
  if (HasContentServer() && _catalog.Contains(key)) {
    // The bundles are all read and checked before the first is mounted, so a missing or damaged
    // one leaves the asset database as it was.
    std::vector<ContentBundle::Files> bundles;
    for (const ContentCatalog::Bundle& bundle : _catalog.BundlesFor(key)) {
      std::string problem;
      if (!_cache.ReadBundle(bundle, bundles.emplace_back(), problem)) {
        return ContentOperation::Failed("scene \"" + std::string(key) + "\" needs content that is not on the device: " +
                                        problem);
      }
    }
    std::vector<std::string>& mounted = _mounted[std::string(key)];
    for (ContentBundle::Files& files : bundles) {
      for (auto& [path, text] : files) {
        mounted.push_back(path);
        _assets.MountFile(path, std::move(text));
      }
    }
  }
  auto operation = std::make_shared<ContentOperation>();
  // The active key alone does not prove success: when the scene that is already open is loaded
  // again and that fails, its key still matches. The count must have moved as well.
  const int loadsBefore = _scenesLoaded;
  const auto settle = [this, operation, loadsBefore, wanted = std::string(key)] {
    const SceneBuildEntry* active = _scenes.ActiveScene();
    if (_scenesLoaded != loadsBefore && active && active->key == wanted) {
      operation->Succeed();
    } else {
      operation->Fail("scene \"" + wanted + "\" did not load (the log says why)");
    }
  };
  const AsyncOperationPtr load = _scenes.LoadSceneAsync(key);
  if (load->IsDone()) {
    settle();
  } else {
    load->Completed.Add([settle](AsyncOperation&) { settle(); });
  }
  return operation;
}

ContentOperationPtr ContentDelivery::ReleaseScene(std::string_view key) {
  if (const auto found = _mounted.find(key); found != _mounted.end()) {
    for (const std::string& path : found->second) _assets.UnmountFile(path);
    _mounted.erase(found);
  }
  return ContentOperation::Succeeded();
}

ContentOperationPtr ContentDelivery::StartJob(std::vector<Item> items, std::function<void(Job&)> onSucceeded) {
  auto job = std::make_unique<Job>();
  job->items = std::move(items);
  job->onSucceeded = std::move(onSucceeded);
  for (const Item& item : job->items) job->totalBytes += std::max<std::int64_t>(item.size, 0);
  ContentOperationPtr operation = job->operation;
  // StartDue would index an empty list, so a job with nothing to fetch is settled here and not
  // queued.
  if (job->items.empty()) {
    if (job->onSucceeded) job->onSucceeded(*job);
    operation->Succeed();
    return operation;
  }
  // If this start fails for good, the job is queued already finished. The next Advance reports the
  // failure, when the caller has the operation in hand.
  StartDue(*job);
  _jobs.push_back(std::move(job));
  return operation;
}

void ContentDelivery::StartDue(Job& job) {
  if (job.finished || job.transfer || Clock::now() < job.notBefore) return;
  const Item& item = job.items[job.current];
  job.transfer = std::make_unique<HttpTransfer>(
      HttpTransfer::Target{UrlOf(item.name), _cache.PartialPath(item.name), item.maximumBytes}, _settings, _hook);
  std::string error;
  if (!job.transfer->Start(_multi, error)) {
    job.transfer.reset();
    Retry(job, error, true);
  }
}

void ContentDelivery::WaitForNetwork(std::chrono::milliseconds timeout) {
  // Returns early on network activity. With no transfer open, as during a retry delay, it waits
  // out the timeout.
  curl_multi_poll(_multi, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
  Advance();
}

void ContentDelivery::EndOfFrame(const FrameTime& /*time*/) { Advance(); }

void ContentDelivery::Advance() {
  if (_jobs.empty()) return;
  for (const std::unique_ptr<Job>& job : _jobs) StartDue(*job);
  int running = 0;
  curl_multi_perform(_multi, &running);
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
    if (message->msg != CURLMSG_DONE) continue;
    for (const std::unique_ptr<Job>& job : _jobs) {
      if (job->transfer && job->transfer->Handle() == message->easy_handle) {
        // The result is passed by value, since Finished destroys the transfer and the message must
        // not be read after its handle is gone; hence the break too.
        Finished(*job, message->data.result);
        break;
      }
    }
  }
  for (const std::unique_ptr<Job>& job : _jobs) UpdateProgress(*job);
  // Completions run last: what they start joins _jobs without disturbing this walk.
  const auto finished = std::stable_partition(_jobs.begin(), _jobs.end(), [](const auto& job) { return !job->finished; });
  std::vector<std::unique_ptr<Job>> done(std::make_move_iterator(finished), std::make_move_iterator(_jobs.end()));
  _jobs.erase(finished, _jobs.end());
  for (const std::unique_ptr<Job>& job : done) {
    if (job->failure.empty()) {
      job->operation->Succeed();
    } else {
      job->operation->Fail(job->failure);
    }
  }
}

void ContentDelivery::Finished(Job& job, int result) {
  std::string problem;
  const HttpTransfer::Outcome outcome = job.transfer->Finish(result, problem);
  // Cleared before accept and Retry, because StartDue takes a set transfer for one that is still
  // running.
  job.transfer.reset();
  if (outcome == HttpTransfer::Outcome::Refused) return Retry(job, problem, false);
  if (outcome != HttpTransfer::Outcome::Complete) return Retry(job, problem, true);
  const Item& item = job.items[job.current];
  switch (item.accept(problem)) {
    case Verdict::Rejected:
      return Retry(job, problem, true);
    case Verdict::Refused:
      return Retry(job, problem, false);
    case Verdict::Accepted:
      break;
  }
  job.doneBytes += std::max<std::int64_t>(item.size, 0);
  // Attempts count per file, so the failures of one bundle do not shorten the tries of the next.
  job.failedAttempts = 0;
  if (++job.current < job.items.size()) return StartDue(job);
  // Runs before the operation succeeds, so results such as catalogNames are in place when
  // listeners are told.
  if (job.onSucceeded) job.onSucceeded(job);
  job.finished = true;
}

void ContentDelivery::Retry(Job& job, const std::string& problem, bool mayRetry) {
  const std::string& name = job.items[job.current].name;
  ++job.failedAttempts;
  // With attempts at 3, failures 1 and 2 each lead to another try and failure 3 ends the job.
  if (!mayRetry || job.failedAttempts >= _settings.attempts) {
    job.failure = UrlOf(name) + ": " + problem;
    if (mayRetry) job.failure += " (gave up after " + std::to_string(job.failedAttempts) + " attempts)";
    job.finished = true;
    return;
  }
  // A retry delay of 0.5 s gives waits of 0.5, 1 and 2 s after failures 1, 2 and 3. Only the time
  // is set here; Advance starts the attempt once it has passed.
  const float delay = _settings.retryDelaySeconds * std::pow(2.0f, static_cast<float>(job.failedAttempts - 1));
  job.notBefore = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(delay));
  Log::Warning("Content download: ", UrlOf(name), ": ", problem, "; attempt ", job.failedAttempts + 1, " of ",
               _settings.attempts, " in ", delay, " s");
}

void ContentDelivery::UpdateProgress(Job& job) {
  // Catalog files have no size known in advance, so their jobs have a total of 0 and nothing to
  // divide by.
  if (job.totalBytes <= 0) return;
  // With 300 bytes done, 100 of the current file on disk and 800 in total, progress is 0.5.
  // Between attempts there is no transfer and the current file counts as 0.
  const std::int64_t current = job.transfer ? job.transfer->BytesOnDisk() : 0;
  job.operation->SetProgress(static_cast<float>(static_cast<double>(job.doneBytes + current) /
                                                static_cast<double>(job.totalBytes)));
}

}  // namespace engine
