/*
 * Keeps the catalog, the checked bundles and the partial downloads under one root folder. A
 * download lies at PartialPath until Accept has compared its size and digest with the catalog and
 * moved it among the bundles; ReadBundle checks it again before unpacking. Prune removes bundles
 * and partial files that the catalog does not name. The object holds just the root path, so what
 * is cached is looked up on the disk at each call.
 */
#include "engine/services/delivery/DeliveryCache.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/content/ContentErrors.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/services/delivery/DeliveryNames.h"
#include "engine/services/delivery/Sha256.h"

namespace engine {

namespace {

constexpr std::string_view BundlesFolder = "bundles";
constexpr std::string_view PartialFolder = "partial";
constexpr std::string_view PartialSuffix = ".part";

// Gives -1 for a missing file, a folder or an error, which cannot equal the positive size of a
// bundle in a parsed catalog.
std::int64_t SizeOf(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error)) return -1;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  return error ? -1 : static_cast<std::int64_t>(size);
}

// Writes a file that is on the disk before it is renamed into place.
bool WriteDurably(const std::filesystem::path& file, std::string_view text, std::string& error) {
  const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t step = ::write(descriptor, text.data() + written, text.size() - written);
    // A signal interrupted the call before it wrote anything; the same bytes are tried again.
    if (step < 0 && errno == EINTR) continue;
    if (step <= 0) break;
    written += static_cast<std::size_t>(step);
  }
  const bool good = written == text.size() && ::fsync(descriptor) == 0;
  // Read before the close, which may change errno.
  if (!good) error = std::strerror(errno);
  ::close(descriptor);
  return good;
}

}  // namespace

DeliveryCache::DeliveryCache(std::filesystem::path root) : _root(std::move(root)) {}

bool DeliveryCache::LoadCatalog(ContentCatalog& catalog, ContentErrors& errors) const {
  const std::filesystem::path file = _root / CatalogFile;
  std::string text;
  std::string problem;
  if (JsonFile::Probe(file, problem) != JsonFile::Presence::File || !JsonFile::ReadText(file, text)) return false;
  if (catalog.Parse(text, file.string(), errors)) return true;
  std::error_code ignored;
  // Moved aside so that the next session finds no catalog instead of failing on this one again.
  // The caller tells the two cases apart by whether errors were added.
  std::filesystem::rename(file, _root / (std::string(CatalogFile) + ".corrupt"), ignored);
  return false;
}

std::string DeliveryCache::StoredCatalogText() const {
  std::string text;
  JsonFile::ReadText(_root / CatalogFile, text);
  return text;
}

bool DeliveryCache::StoreCatalog(std::string_view text, std::string& error) const {
  std::error_code fail;
  std::filesystem::create_directories(_root, fail);
  const std::filesystem::path temporary = _root / (std::string(CatalogFile) + ".tmp");
  // Clears what an interrupted store left behind; a symbolic link there would also make the open
  // in WriteDurably fail.
  std::filesystem::remove(temporary, fail);
  if (!WriteDurably(temporary, text, error)) return false;
  // The rename replaces the old catalog in one step, so a crash leaves either the old text or the
  // new, not half of one.
  std::filesystem::rename(temporary, _root / CatalogFile, fail);
  if (fail) error = fail.message();
  return !fail;
}

std::filesystem::path DeliveryCache::BundlePath(std::string_view name) const {
  return _root / BundlesFolder / std::string(name);
}

std::filesystem::path DeliveryCache::PartialPath(std::string_view name) const {
  return _root / PartialFolder / (std::string(name) + std::string(PartialSuffix));
}

std::int64_t DeliveryCache::PartialSize(std::string_view name) const { return std::max<std::int64_t>(SizeOf(PartialPath(name)), 0); }

// Compares the size alone, which is cheap enough to ask for each bundle of a key. The digest is
// checked by Accept and ReadBundle.
bool DeliveryCache::HasBundle(const ContentCatalog::Bundle& bundle) const {
  return DeliveryNames::IsBundleName(bundle.name) && SizeOf(BundlePath(bundle.name)) == bundle.size;
}

bool DeliveryCache::Accept(const ContentCatalog::Bundle& bundle, std::string& problem) const {
  const std::filesystem::path partial = PartialPath(bundle.name);
  std::error_code error;
  const std::int64_t size = SizeOf(partial);
  // The size goes first because it spares hashing a file that is too short or too long.
  if (size != bundle.size) {
    problem = "\"" + bundle.name + "\" has " + std::to_string(size) + " bytes, the catalog says " + std::to_string(bundle.size);
  } else if (const std::string digest = Sha256::OfFile(partial); digest != bundle.sha256) {
    problem = "\"" + bundle.name + "\" does not match its digest (SHA-256 " + (digest.empty() ? "unreadable" : digest) +
              ", the catalog says " + bundle.sha256 + ")";
  } else {
    std::filesystem::create_directories(_root / BundlesFolder, error);
    std::filesystem::rename(partial, BundlePath(bundle.name), error);
    if (!error) return true;
    problem = "cannot move \"" + bundle.name + "\" into the cache: " + error.message();
  }
  // Reached by each failure above. Without it, the next attempt would resume from bytes that were
  // already rejected.
  std::filesystem::remove(partial, error);
  return false;
}

bool DeliveryCache::ReadBundle(const ContentCatalog::Bundle& bundle, ContentBundle::Files& files,
                               std::string& problem) const {
  const std::filesystem::path file = BundlePath(bundle.name);
  std::string bytes;
  if (!HasBundle(bundle) || !JsonFile::ReadText(file, bytes)) {
    problem = "\"" + bundle.name + "\" is not in the cache";
    return false;
  }
  if (static_cast<std::int64_t>(bytes.size()) != bundle.size || Sha256::Of(bytes) != bundle.sha256) {
    problem = "cached \"" + bundle.name + "\" no longer matches its digest; it is removed and will be downloaded again";
  } else if (ContentBundle::Unpack(bytes, files, problem)) {
    return true;
  } else {
    problem = "\"" + bundle.name + "\": " + problem;
  }
  std::error_code ignored;
  // With the file gone, HasBundle is false and DownloadDependenciesAsync fetches the bundle again.
  std::filesystem::remove(file, ignored);
  return false;
}

void DeliveryCache::Prune(const ContentCatalog& catalog) const {
  // Bundles are named as they are; partial downloads by the bundle's name and the suffix.
  const auto sweep = [&](std::string_view folder, std::string_view suffix) {
    std::error_code error;
    // Collected first and removed after the walk, since deleting entries while iterating may or
    // may not affect what the iterator still returns.
    std::vector<std::filesystem::path> strays;
    for (auto it = std::filesystem::directory_iterator(_root / folder, error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
      const std::string file = it->path().filename().string();
      // In the partial folder "a.bundle.part" is looked up as "a.bundle", while a file without the
      // suffix is a stray. With the empty suffix the whole file name is looked up.
      const bool named = file.size() > suffix.size() && file.ends_with(suffix) &&
                         catalog.NamesBundle(std::string_view(file).substr(0, file.size() - suffix.size()));
      if (!named) strays.push_back(it->path());
    }
    for (const std::filesystem::path& stray : strays) {
      std::error_code ignored;
      std::filesystem::remove_all(stray, ignored);
      Log::Info("Content cache: removed \"", stray.filename().string(), "\", which the catalog does not name");
    }
  };
  sweep(BundlesFolder, "");
  sweep(PartialFolder, PartialSuffix);
}

}  // namespace engine
